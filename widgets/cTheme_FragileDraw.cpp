// cTheme_Fragile::Draw: the parts of the scaled theme. This file holds the
// dispatch, the colour rules and shape helpers, and the parts of scroll bars
// and forms and the separator; the controls are in cTheme_FragileControls.cpp.
//
//   Dispatch        Draw
//   Helpers         colour rules, shapes, text, geometry
//   Scroll bars     parts 1 to 12
//   Forms           parts 13 to 22
//   Separator       part 41
#include <cmath>

#include "render/cRender.h"
#include "widgets/cTheme_FragileDraw.h"

namespace orvex {

namespace {

// Segment, Bar and the frame's shapes use this power regardless of their radius.
const float Power = 20;  // edge power of every shape unless a part says otherwise

constexpr cColor SoftBlack(0, 0, 0, 0.5f);
constexpr cColor Veil(1, 1, 1, 0.196f);
// These colours are built from byte channels through FromByte.
constexpr cColor ClientGrey(cColor::FromByte(144), cColor::FromByte(152), cColor::FromByte(160), 0.706f);
constexpr cColor TrackGrey(cColor::FromByte(50), cColor::FromByte(50), cColor::FromByte(50), 1);
constexpr cColor CaptionBlue(cColor::FromByte(100), cColor::FromByte(112), cColor::FromByte(124), 1);
constexpr cColor CaptionTextBlue(cColor::FromByte(180), cColor::FromByte(192), cColor::FromByte(204), 1);
constexpr cColor DotGrey(cColor::FromByte(96), cColor::FromByte(96), cColor::FromByte(96), 1);

// The blend is linear: t = 0 gives a, t = 1 gives b, and t = 0.5 gives the midpoint.
cColor Blend(const cColor& a, const cColor& b, float t) { return a + (b - a) * t; }

}  // namespace

/*
================================================================================
Dispatch
================================================================================
*/
void cTheme_Fragile::Draw(const DrawArgs& args) const {
    using P = Parts;
    // The filter depends on the numeric order of Parts, through the ranges VScrollTrack to
    // FormCaptionText and Button to DropDownList. A part inserted inside those ranges is
    // dispatched as well.
    int part = args.Part;
    // Tooltips, swatches, labels, the ghost and the sizing borders show nothing.
    bool drawn = (part >= P::VScrollTrack && part <= P::FormCaptionText) ||
                 (part >= P::Button && part <= P::DropDownList) || part == P::Edit || part == P::Panel ||
                 part == P::Separator;
    // A skipped part, or one with an empty clip, leaves the render state untouched.
    if (!drawn || args.ClipRect.IsEmpty()) return;

    // A painter is built on each call and holds the radii scaled by the theme.
    cTheme_FragilePainter p(*this, args);
    // Every part starts clipped to ClipRect, and the controls narrow it in BeginControl.
    cRender::SetClipRect(args.ClipRect);
    switch (part) {
        case P::VScrollTrack: case P::HScrollTrack: p.ScrollTrack(); break;
        case P::VScrollThumb: case P::HScrollThumb: p.ScrollThumb(); break;
        case P::VScrollPageUp: case P::VScrollPageDown: case P::HScrollPageLeft: case P::HScrollPageRight:
            p.PageArea();
            break;
        case P::VScrollUp: case P::VScrollDown: case P::HScrollLeft: case P::HScrollRight: p.ScrollArrow(); break;
        case P::FormFrame: p.Frame(); break;
        case P::FormSizeGrip: p.SizeGrip(); break;
        case P::FormClose: p.Close(); break;
        case P::FormClient: p.Client(); break;
        case P::FormCaption: p.Caption(); break;
        case P::FormMinimize: case P::FormMaximize: case P::FormRestoreMin: case P::FormRestoreMax:
            p.FormButton();
            break;
        case P::FormCaptionText: p.CaptionText(); break;
        case P::Button: p.Button(); break;
        case P::BindButton: p.BindButton(); break;
        case P::Slider: p.Slider(); break;
        case P::CheckBox: p.CheckBox(); break;
        case P::ComboBox: p.ComboBox(); break;
        case P::DropDownList: p.DropDownList(); break;
        case P::Edit: p.Edit(); break;
        case P::Panel: p.Panel(); break;
        case P::Separator: p.Separator(); break;
        default: break;
    }
    // The state is reset after every part, so later drawing never inherits a part's clip or
    // matrix.
    cRender::SetClipRect(cRect::Empty);
    cRender::SetWorldMatrix(cMat4::Identity);
}

/*
================================================================================
Helpers
================================================================================
*/
cTheme_FragilePainter::cTheme_FragilePainter(const cTheme_Fragile& theme, const DrawArgs& args)
    : T(theme),
      A(args),
      R1(theme.R(1)),
      R14(theme.R(1.4f)),
      R5(theme.R(5)),
      R15(theme.R(15)),
      R18(theme.R(18)),
      R20(theme.R(20)),
      R36(theme.R(36)),
      Activity(0.7f + 0.3f * args.Activity) {}

// A hot value of 0 gives Gainsboro and 1 gives white.
cColor cTheme_FragilePainter::Face(float h) { return Blend(cColor::Gainsboro, cColor::White, h); }

// A hot value of 0 gives black at alpha 0.5, and 1 gives opaque black.
cColor cTheme_FragilePainter::Text(float h) { return WithAlpha(cColor::Black, 0.5f + (1 - 0.5f) * h); }

float cTheme_FragilePainter::ControlAlpha() const {
    // A disabled control keeps a third of its alpha. With EnabledTend 0, VisibleTend 1 and an
    // inactive form (painter Activity 0.7), the result is 0.33 * 0.7 = 0.231.
    return (0.33f + 0.67f * A.EnabledTend) * A.VisibleTend * Activity;
}

void cTheme_FragilePainter::Segment(const cVec2& from, const cVec2& to, float radius, int flags, const cColor& inner,
                                    const cColor& outer) const {
    // Every segment's gradient radius is R(36), whatever its radius.
    cRender::FillSegmentRadialGradient(from, to, radius, R36, Power, flags, inner, outer);
}

void cTheme_FragilePainter::Bar(const cRect& rect, float radius, int flags, const cColor& inner,
                                const cColor& outer) const {
    cRender::FillSegmentRadialGradient(rect, radius, Power, flags, inner, outer);
}

void cTheme_FragilePainter::Circle(const cVec2& center, float radius, float gradRadius, float power,
                                   const cColor& inner, const cColor& outer) const {
    cRender::FillCircleRadialGradient(center, radius, gradRadius, power, inner, outer);
}

void cTheme_FragilePainter::Print(int font, const char* text, float x, float y, int flags, const cColor& colour) {
    cRender::DrawString(font, text, x, y, flags, colour);
}

void cTheme_FragilePainter::Embossed(int font, const char* text, float x, float y, int flags,
                                     const cColor& colour) const {
    // The Gainsboro copy is offset +R(1.4) in x and -R(1.4) in y and takes the text colour's
    // alpha. It is drawn first so that the text covers it.
    Print(font, text, x + R14, y - R14, flags, WithAlpha(cColor::Gainsboro, colour.a));
    Print(font, text, x, y, flags, colour);
}

cVec2 cTheme_FragilePainter::Through(const cMat4& m, const cVec2& p) {
    // This multiplies (x, y, 0, 1) by the matrix, with the translation in m[12] and m[13]. It
    // divides by w only when w is neither 1 nor 0, which avoids a division by zero.
    float x = p.x * m.m[0] + p.y * m.m[4] + m.m[12];
    float y = p.x * m.m[1] + p.y * m.m[5] + m.m[13];
    float w = p.x * m.m[3] + p.y * m.m[7] + m.m[15];
    if (w != 1 && w != 0) {
        x /= w;
        y /= w;
    }
    return cVec2(x, y);
}

cRect cTheme_FragilePainter::Through(const cMat4& m, const cRect& r) {
    cRect out = cRect::Empty;
    // The four corners are transformed one by one and folded into the result with fmin and fmax.
    for (const cVec2& corner : {cVec2(r.Left, r.Top), cVec2(r.Right, r.Top), cVec2(r.Left, r.Bottom),
                                cVec2(r.Right, r.Bottom)}) {
        cVec2 p = Through(m, corner);
        out.Left = std::fmin(out.Left, p.x);
        out.Top = std::fmin(out.Top, p.y);
        out.Right = std::fmax(out.Right, p.x);
        out.Bottom = std::fmax(out.Bottom, p.y);
    }
    return out;
}

cRect cTheme_FragilePainter::Intersect(const cRect& a, const cRect& b) {
    // Disjoint inputs give Left past Right or Top past Bottom, and callers test IsEmpty before
    // using the result.
    return cRect(std::fmax(a.Left, b.Left), std::fmax(a.Top, b.Top), std::fmin(a.Right, b.Right),
                 std::fmin(a.Bottom, b.Bottom));
}

/*
================================================================================
Scroll bars
================================================================================
*/
void cTheme_FragilePainter::ScrollTrack() const {
    // The track's alpha is 0.196 times VisibleTend; vertical and horizontal tracks differ only in
    // their flags.
    cColor grey = WithAlpha(TrackGrey, 0.196f * A.VisibleTend);
    Bar(A.Rect, R18, A.Part == Parts::VScrollTrack ? 512 : 256, grey, Faded(grey));
}

void cTheme_FragilePainter::ScrollThumb() const {
    bool vertical = A.Part == Parts::VScrollThumb;
    // Unlike ControlAlpha, this has no 0.33 floor, so a disabled thumb fades out entirely.
    float alpha = A.EnabledTend * A.VisibleTend * Activity;
    cColor face = Face(A.Hot);
    face.a *= alpha;
    cRect thumb = A.Rect;
    float dot = R5;
    if (A.Pressed) {
        // Thinner by R(1) on each long side, shorter by 2 * R(1) at each end.
        thumb = vertical ? Shrunk(thumb, R1, 2 * R1) : Shrunk(thumb, 2 * R1, R1);
        // The centre dot shrinks by half of R(1) along with the thumb.
        dot -= R1 / 2;
    }
    Bar(thumb, R36, 512, face, Faded(face));
    // The dot goes from DotGrey toward black as Hot rises, and fades at its radius into the face's
    // faded colour.
    cColor centre = WithAlpha(Blend(DotGrey, cColor::Black, A.Hot), alpha);
    Circle(Center(thumb), dot, dot, 10, centre, Faded(face));
}

// The page areas and the arrows lie along the left edge of a vertical bar and
// the upper edge of a horizontal one, moved R(20) toward the thumb.
static void EdgeSegment(const cRect& r, int part, float shift, cVec2* from, cVec2* to) {
    using P = cTheme::Parts;
    // Vertical parts run along r.Left and horizontal ones along r.Bottom, and the shift sign
    // depends on which side of the thumb the part lies.
    switch (part) {
        case P::VScrollPageUp: case P::VScrollUp:  // above the thumb
            *from = cVec2(r.Left, r.Top - shift);
            *to = cVec2(r.Left, r.Bottom - shift);
            break;
        case P::VScrollPageDown: case P::VScrollDown:
            *from = cVec2(r.Left, r.Top + shift);
            *to = cVec2(r.Left, r.Bottom + shift);
            break;
        case P::HScrollPageLeft: case P::HScrollLeft:  // left of the thumb
            *from = cVec2(r.Left + shift, r.Bottom);
            *to = cVec2(r.Right + shift, r.Bottom);
            break;
        default:
            *from = cVec2(r.Left - shift, r.Bottom);
            *to = cVec2(r.Right - shift, r.Bottom);
            break;
    }
}

// Caves at the end that meets the thumb: 513 for the areas before the thumb
// in y (5) and after it in x (8), 520 for the others.
static int EdgeFlags(int part) {
    using P = cTheme::Parts;
    // The arrows share the flags of the page areas on the same side of the thumb.
    bool from = part == P::VScrollPageUp || part == P::HScrollPageRight || part == P::VScrollUp ||
                part == P::HScrollRight;
    return from ? 513 : 520;
}

void cTheme_FragilePainter::PageArea() const {
    // The page areas show only while they are pressed.
    if (!A.Pressed) return;
    cVec2 from, to;
    EdgeSegment(A.Rect, A.Part, R20, &from, &to);
    Segment(from, to, R18, EdgeFlags(A.Part), Veil, Faded(Veil));
}

void cTheme_FragilePainter::ScrollArrow() const {
    cVec2 from, to;
    EdgeSegment(A.Rect, A.Part, R20, &from, &to);
    float radius = R36;
    if (A.Pressed) {
        // Both ends pulled in along the edge.
        cVec2 along = to - from;
        // A zero-length edge is left as it is, which avoids dividing by 0.
        float length = std::sqrt(along.x * along.x + along.y * along.y);
        if (length > 0) {
            cVec2 step = along * (R1 / length);
            from = from + step;
            to = to - step;
        }
        radius -= 2 * R1;
    }
    cColor face = Face(A.Hot);
    // The arrow's alpha leaves out Activity, unlike the thumb's.
    face.a *= A.EnabledTend * A.VisibleTend;
    Segment(from, to, radius, EdgeFlags(A.Part), face);
}

/*
================================================================================
Forms
================================================================================
*/
void cTheme_FragilePainter::Frame() const {
    // As the form's Activity goes from 0 to 1, the shadow's alpha rises from 0 to 0.157 and the
    // body's from 0.392 to 0.706.
    cColor shadow = WithAlpha(cColor::Black, 0.157f * A.Activity);
    cColor body = WithAlpha(cColor::White, 0.392f + 0.314f * A.Activity);
    // The sizing border plus R(20) serves both as the radius and as the gradient radius.
    float width = T.SizingBorderWidth + R20;
    const cRect& r = A.Rect;
    if (A.Minimized) {
        float y = MiddleY(r);
        // A minimized form is a capsule along its middle line. Its shadow is offset R(5) in x and
        // -R(5) in y and drawn first, so the body covers it.
        cRender::FillSegmentRadialGradient(cVec2(r.Left + width + R5, y - R5), cVec2(r.Right - width + R5, y - R5),
                                           width, width, Power, 64, shadow, cColor::Zero);
        cRender::FillSegmentRadialGradient(cVec2(r.Left + width, y), cVec2(r.Right - width, y), width, width, Power,
                                           64, body, Faded(body));
        return;
    }
    cRect moved(r.Left + R5, r.Top - R5, r.Right + R5, r.Bottom - R5);
    // The shadow rect has the same R(5) offset and is drawn beneath the body.
    cRender::FillRectangleRadialGradient(moved, width, 0, Power, shadow, cColor::Zero);
    cRender::FillRectangleRadialGradient(r, width, 0, Power, body, Faded(body));
}

void cTheme_FragilePainter::SizeGrip() const {
    // A pressed grip shrinks by R(1) on every side, as Close does below.
    cRect r = A.Pressed ? Shrunk(A.Rect, R1, R1) : A.Rect;
    cRender::DrawCaveCaveCorner(r, R36, Power, WithAlpha(Face(A.Hot), Activity), cColor::Zero);
}

void cTheme_FragilePainter::Close() const {
    // The red runs from IndianRed to Red as Hot rises.
    cColor red = WithAlpha(Blend(cColor::IndianRed, cColor::Red, A.Hot), Activity);
    cRect r = A.Pressed ? Shrunk(A.Rect, R1, R1) : A.Rect;
    if (A.Minimized) {
        // A minimized form gets an unrotated plain bar.
        Bar(r, 0, 129, red);
        return;
    }
    // The corner turned a quarter about the button's centre.
    cRender::SetWorldMatrix(cMat4::RotationAt(Center(r), 90.0f));
    cRender::DrawCaveCaveCorner(r, R36, Power, red, cColor::Zero);
    cRender::SetWorldMatrix(cMat4::Identity);
}

void cTheme_FragilePainter::Client() const { cRender::FillRectangleSolid(A.Rect, ClientGrey); }

void cTheme_FragilePainter::Caption() const {
    cColor blue = WithAlpha(CaptionBlue, 0.471f + 0.235f * A.Activity);
    Bar(A.Rect, R20, 64, blue, Faded(blue));
}

void cTheme_FragilePainter::FormButton() const {
    int part = A.Part;
    const cVec4& size = part == Parts::FormMinimize ? T.MinimizeButton : T.MaximizeButton;
    // FormMinimize uses MinimizeButton, and the three other parts use MaximizeButton. A size under
    // 0.001 in both x and y hides the button, except for FormRestoreMin, which is always drawn.
    bool skippable = part != Parts::FormRestoreMin;
    if (skippable && std::fabs(size.x) < 0.001f && std::fabs(size.y) < 0.001f) return;

    // Minimize shrinks only while pressed. The other buttons also shrink when the mouse is not
    // over them and no press has started.
    bool shrink = part == Parts::FormMinimize ? A.Pressed : A.Pressed || (!A.MouseOver && !A.PressStarted);
    const cRect& r = A.Rect;
    cVec2 from(r.Left, r.Top), to(r.Right, r.Top);
    float radius = R20;
    if (shrink) {
        from.x += R1;
        to.x -= R1;
        radius -= 2 * R1;
    }
    // Minimize and restore-min take flags 160; maximize and restore-max take 132.
    int flags = part == Parts::FormMinimize || part == Parts::FormRestoreMin ? 160 : 132;
    Segment(from, to, radius, flags, WithAlpha(Face(A.Hot), Activity));
}

void cTheme_FragilePainter::CaptionText() const {
    // The text ends where the minimize button begins.
    cRect clip = A.Rect;
    // The right edge moves by MinimizeButton.z and is then cut to ClipRect.
    clip.Right += T.MinimizeButton.z;
    cRender::SetClipRect(Intersect(clip, A.ClipRect));
    cColor colour = WithAlpha(CaptionTextBlue, 0.588f + 0.412f * A.Activity);
    // The text starts R(15) from the left edge, at Bottom minus R(1).
    Print(T.ButtonFontID, A.Text.Ptr(), A.Rect.Left + R15, A.Rect.Bottom - R1, 0, colour);
}

/*
================================================================================
Separator
================================================================================
*/
void cTheme_FragilePainter::Separator() const {
    float alpha = A.VisibleTend * Activity;
    // The line is at least 1 pixel thick. At a Scale of 0.4, R(1) is 0 and half becomes 0.5. Each
    // end is inset by R(10).
    float inset = T.R(10), y = MiddleY(A.Rect), half = std::fmax(R1, 1.0f) * 0.5f;
    cRect line(A.Rect.Left + inset, y - half, A.Rect.Right - inset, y + half);
    // The light copy has the same offset as Embossed and is drawn first, beneath the line.
    cRect light(line.Left + R14, line.Top - R14, line.Right + R14, line.Bottom - R14);
    cRender::FillRectangleSolid(light, WithAlpha(cColor::Gainsboro, alpha));
    // The line's alpha is SoftBlack's 0.5 times alpha.
    cRender::FillRectangleSolid(line, WithAlpha(SoftBlack, SoftBlack.a * alpha));
}

}  // namespace orvex
