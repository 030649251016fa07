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


def text(size, color, align="left", width=100, height=40, bold=False, value="", **more):
    """A text field placed in code's sight; more: multiline, wordWrap, input, restrict, ..."""
    t = {"type": "text", "text": value, "size": size, "color": color, "align": align,
         "width": width, "height": height, "selectable": False}
    if bold:
        t["bold"] = True
    t.update(more)
    return t


def key(frame, **placement):
    k = {"frame": frame}
    k.update(placement)
    return k


def one(symbol=None, **placement):
    """A layer with one keyframe at frame 1."""
    if symbol is not None:
        placement["symbol"] = symbol
    return {"keys": [key(1, **placement)]}
