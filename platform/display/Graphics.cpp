/*
 * Records drawing calls as a list of commands and answers bounds and hit questions from it. Each
 * call appends one command through add, which gives the drawing a new version; bounds uses that
 * version to know when its cached rectangle is stale. Both queries replay the list through walk,
 * which turns it into polygons and stroked segments, so they follow the same geometry. Colour and
 * alpha are recorded but play no part in these queries, so a fully transparent fill is still hit.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"

namespace tq {

namespace {
// Versions are unique across all drawings, so a copied drawing keeps a version that means
// exactly its commands.
std::uint64_t g_versions = 0;
}  // namespace

void Graphics::add(GraphicsCommand c) {
    commands_.push_back(c);
    version_ = ++g_versions;
    DisplayObject::markChanged();
}

void Graphics::clear() {
    commands_.clear();
    version_ = ++g_versions;
    DisplayObject::markChanged();
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    GraphicsCommand c{GraphicsCommand::Kind::LineStyle};
    // Every negative thickness becomes -1, meaning no line; 0 stays and is still a line.
    c.v[0] = thickness < 0 ? -1 : thickness;
    c.color = color;
    c.alpha = alpha;
    add(c);
}

void Graphics::lineStyle() { lineStyle(-1); }

void Graphics::beginFill(std::uint32_t color, double alpha) {
    GraphicsCommand c{GraphicsCommand::Kind::BeginFill};
    c.color = color;
    c.alpha = alpha;
    add(c);
}

void Graphics::endFill() { add(GraphicsCommand{GraphicsCommand::Kind::EndFill}); }

void Graphics::moveTo(double x, double y) {
    GraphicsCommand c{GraphicsCommand::Kind::MoveTo};
    c.v[0] = x, c.v[1] = y;
    add(c);
}

void Graphics::lineTo(double x, double y) {
    GraphicsCommand c{GraphicsCommand::Kind::LineTo};
    c.v[0] = x, c.v[1] = y;
    add(c);
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    GraphicsCommand c{GraphicsCommand::Kind::CurveTo};
    c.v[0] = cx, c.v[1] = cy, c.v[2] = x, c.v[3] = y;
    add(c);
}

void Graphics::drawRect(double x, double y, double w, double h) {
    GraphicsCommand c{GraphicsCommand::Kind::Rect};
    c.v[0] = x, c.v[1] = y, c.v[2] = w, c.v[3] = h;
    add(c);
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    GraphicsCommand c{GraphicsCommand::Kind::RoundRect};
    c.v[0] = x, c.v[1] = y, c.v[2] = w, c.v[3] = h, c.v[4] = ew, c.v[5] = eh < 0 ? ew : eh;
    add(c);
}

void Graphics::drawCircle(double x, double y, double r) {
    GraphicsCommand c{GraphicsCommand::Kind::Circle};
    c.v[0] = x, c.v[1] = y, c.v[2] = r;
    add(c);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    GraphicsCommand c{GraphicsCommand::Kind::Ellipse};
    c.v[0] = x, c.v[1] = y, c.v[2] = w, c.v[3] = h;
    add(c);
}

namespace {

// The drawing walked as a pen: closed outlines (polygons) with their fill flag, and stroked
// segments with their half-thickness. Curves are flattened.
struct Walk {
    struct Poly {
        std::vector<Point> pts;
        bool filled;
    };
    struct Seg {
        Point a, b;
        double half;
    };
    std::vector<Poly> polys;
    std::vector<Seg> segs;
};

void ellipsePoints(std::vector<Point>& out, double cx, double cy, double rx, double ry) {
    // Because 32 divides by four, the points include the far left, right, top and bottom, so
    // bounds reach the full radii. The first point is not repeated; shape closes the outline.
    const int n = 32;
    for (int i = 0; i < n; ++i) {
        double t = 2 * M_PI * i / n;
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

void roundRectPoints(std::vector<Point>& out, double x, double y, double w, double h, double ew, double eh) {
    // ew and eh are full corner sizes, halved to radii and held to half the side: ew 30 on a width
    // of 20 gives 10, not 15.
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
    struct Corner {
        double cx, cy, start;
    } corners[4] = {{x + w - rx, y + ry, -M_PI / 2}, {x + w - rx, y + h - ry, 0}, {x + rx, y + h - ry, M_PI / 2},
                    {x + rx, y + ry, M_PI}};
    for (auto& c : corners) {
        // Nine points per quarter turn include both ends, so joining one corner to the next draws
        // the straight side. For positive sizes the corners run clockwise on screen from the top
        // right.
        for (int i = 0; i <= 8; ++i) {
            double t = c.start + (M_PI / 2) * i / 8;
            out.push_back({c.cx + rx * std::cos(t), c.cy + ry * std::sin(t)});
        }
    }
}

Walk walk(const std::vector<GraphicsCommand>& commands) {
    Walk w;
    bool filling = false;
    double half = -1;
    std::vector<Point> path;
    Point pen{0, 0};
    auto closePath = [&] {
        // A fill needs at least three points and closes by itself; the closing edge is not
        // stroked. The pen stays put, so a LineTo after this starts a new outline there.
        if (path.size() > 2 && filling) w.polys.push_back({path, true});
        path.clear();
    };
    auto stroke = [&](Point a, Point b) {
        // Half-thickness is at least 0.5, so a line of thickness 0 can still be hit.
        if (half >= 0) w.segs.push_back({a, b, std::max(half, 0.5)});
    };
    auto shape = [&](std::vector<Point> pts) {
        if (filling) w.polys.push_back({pts, true});
        // The remainder joins the last point to the first. path and pen are left alone, so a shape
        // drawn amid lines does not break their outline.
        for (std::size_t i = 0; i < pts.size(); ++i) stroke(pts[i], pts[(i + 1) % pts.size()]);
    };
    for (auto& c : commands) {
        using K = GraphicsCommand::Kind;
        switch (c.kind) {
            case K::LineStyle: half = c.v[0] < 0 ? -1 : c.v[0] / 2; break;
            case K::BeginFill:
                // Must come before the flag changes, so the old outline is judged by the old fill
                // state.
                closePath();
                filling = true;
                break;
            case K::EndFill:
                closePath();
                filling = false;
                break;
            case K::MoveTo:
                closePath();
                pen = {c.v[0], c.v[1]};
                path.push_back(pen);
                break;
            case K::LineTo: {
                Point to{c.v[0], c.v[1]};
                if (path.empty()) path.push_back(pen);
                stroke(pen, to);
                path.push_back(to);
                pen = to;
                break;
            }
            case K::CurveTo: {
                if (path.empty()) path.push_back(pen);
                Point ctl{c.v[0], c.v[1]}, to{c.v[2], c.v[3]};
                Point prev = pen;
                // The pen must keep the curve's start until the loop ends, as each point is worked
                // out from it. From (0, 0) with control (10, 20) to (20, 0), step 4 gives (10,
                // 10).
                for (int i = 1; i <= 8; ++i) {
                    double t = i / 8.0, u = 1 - t;
                    Point q{u * u * pen.x + 2 * u * t * ctl.x + t * t * to.x, u * u * pen.y + 2 * u * t * ctl.y + t * t * to.y};
                    stroke(prev, q);
                    path.push_back(q);
                    prev = q;
                }
                pen = to;
                break;
            }
            case K::Rect: {
                double x = c.v[0], y = c.v[1], ww = c.v[2], hh = c.v[3];
                shape({{x, y}, {x + ww, y}, {x + ww, y + hh}, {x, y + hh}});
                break;
            }
            case K::RoundRect: {
                std::vector<Point> pts;
                roundRectPoints(pts, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]);
                shape(pts);
                break;
            }
            case K::Circle: {
                std::vector<Point> pts;
                ellipsePoints(pts, c.v[0], c.v[1], c.v[2], c.v[2]);
                shape(pts);
                break;
            }
            case K::Ellipse: {
                std::vector<Point> pts;
                // The command holds the box corner and size: 10, 20, 40, 20 gives centre (30, 30)
                // and radii 20 and 10.
                ellipsePoints(pts, c.v[0] + c.v[2] / 2, c.v[1] + c.v[3] / 2, c.v[2] / 2, c.v[3] / 2);
                shape(pts);
                break;
            }
        }
    }
    closePath();
    return w;
}

bool inside(const std::vector<Point>& poly, Point p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point &a = poly[i], &b = poly[j];
        // Counts edges crossed to the right of the point; an odd count is inside. The one-sided
        // comparison skips level edges, which would otherwise divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

double distance(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment: (13, 4) against (0, 0) to (10, 0) has t
    // 1.3, held to 1, and lies 5 away. A zero-length segment is treated as a point.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

Rectangle Graphics::bounds() const {
    if (boundsVersion_ == version_) return bounds_;
    boundsVersion_ = version_;
    Walk w = walk(commands_);
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    auto grow = [&](Point p, double pad) {
        // The first point sets the box, so the zero starting values do not pull the origin in.
        if (!any) {
            l = p.x - pad, t = p.y - pad, r = p.x + pad, b = p.y + pad;
            any = true;
            return;
        }
        l = std::min(l, p.x - pad), t = std::min(t, p.y - pad);
        r = std::max(r, p.x + pad), b = std::max(b, p.y + pad);
    };
    for (auto& poly : w.polys) {
        for (auto& p : poly.pts) grow(p, 0);
    }
    for (auto& s : w.segs) {
        // A line from (0, 0) to (10, 0) of thickness 4 gives x -2, y -2, 14 by 4.
        grow(s.a, s.half);
        grow(s.b, s.half);
    }
    bounds_ = any ? Rectangle{l, t, r - l, b - t} : Rectangle{};
    return bounds_;
}

bool Graphics::hitTest(Point p) const {
    if (commands_.empty()) return false;
    Rectangle b = bounds();
    if (p.x < b.x || p.y < b.y || p.x > b.right() || p.y > b.bottom()) return false;
    Walk w = walk(commands_);
    for (auto& poly : w.polys) {
        // Polygons are tested one by one, so a point where two overlap still counts as hit.
        if (inside(poly.pts, p)) return true;
    }
    for (auto& s : w.segs) {
        if (distance(p, s.a, s.b) <= s.half) return true;
    }
    return false;
}

}  // namespace tq
