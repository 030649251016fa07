"""Building blocks for the scripts that write the art files (docs/art-format.md): shapes with a
fill and an outline, and a shape symbol made of them."""


def styled(item, fill=None, stroke=None, alpha=1.0):
    if fill is not None:
        item["fill"] = {"color": fill, "alpha": alpha} if alpha != 1.0 else fill
    if stroke is not None:
        item["stroke"] = {"width": stroke[0], "color": stroke[1]}
    return item


def rect(x, y, w, h, radius=0, **style):
    item = {"rect": [x, y, w, h]}
    if radius:
        item["radius"] = radius
    return styled(item, **style)


def ellipse(x, y, w, h, **style):
    return styled({"ellipse": [x, y, w, h]}, **style)


def circle(x, y, r, **style):
    return styled({"circle": [x, y, r]}, **style)


def path(d, **style):
    return styled({"path": d}, **style)


def line(points, width, color):
    return {"line": points, "stroke": {"width": width, "color": color}}


def shape(items):
    return {"type": "shape", "shapes": items}
