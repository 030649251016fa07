#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace tq {

// One recorded drawing command. Arguments by kind:
//   LineStyle  v0 thickness (a negative value: no line), color, alpha
//   BeginFill  color, alpha
//   EndFill    -
//   MoveTo     v0 x, v1 y
//   LineTo     v0 x, v1 y
//   CurveTo    v0 control x, v1 control y, v2 x, v3 y (a quadratic curve)
//   Rect       v0 x, v1 y, v2 width, v3 height
//   RoundRect  v0 x, v1 y, v2 width, v3 height, v4 ellipse width, v5 ellipse height
//   Circle     v0 centre x, v1 centre y, v2 radius
//   Ellipse    v0 x, v1 y, v2 width, v3 height (the bounding box)
struct GraphicsCommand {
    enum class Kind { LineStyle, BeginFill, EndFill, MoveTo, LineTo, CurveTo, Rect, RoundRect, Circle, Ellipse };
    Kind kind;
    double v[6] = {0, 0, 0, 0, 0, 0};
    std::uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;
};

// A drawing recorded as commands, replayed by the renderer in order, like a pen:
// - beginFill starts a fill that covers every path drawn until endFill, the next beginFill or
//   clear; a moveTo/lineTo/curveTo path is closed for its fill;
// - every segment and shape is outlined with the line style in force when it was drawn;
// - the rectangles, circles and ellipses are closed paths of their own.
class Graphics {
public:
    void clear();
    void lineStyle(double thickness, std::uint32_t color = 0, double alpha = 1);
    // No outline from here on.
    void lineStyle();
    void beginFill(std::uint32_t color, double alpha = 1);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double x, double y);
    void drawRect(double x, double y, double width, double height);
    // ellipseHeight < 0 takes ellipseWidth.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = -1);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }
    // Changes with every change (and is unique to these commands across all drawings), so a
    // renderer can keep what it built from the commands.
    std::uint64_t version() const { return version_; }

    // The bounds of everything drawn, outlines included; empty when nothing is drawn.
    Rectangle bounds() const;
    // Whether a point lies in a filled area or on an outline.
    bool hitTest(Point p) const;

private:
    void add(GraphicsCommand c);
    std::vector<GraphicsCommand> commands_;
    std::uint64_t version_ = 0;
    // Bounds are asked for often (sizes, hit tests); kept until the drawing changes.
    mutable std::uint64_t boundsVersion_ = ~std::uint64_t{0};
    mutable Rectangle bounds_;
};

}  // namespace tq
