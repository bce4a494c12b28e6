#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

// A coloured picture. Sprites are named shapes drawn by the interface itself ("panel", "button",
// "circle", "bubble", "bar", "icon_food", "icon_package", "icon_money", "icon_lock", "checkmark");
// an empty or unknown name draws a plain rectangle. The colour tints the shape.
//
// A Filled image shows only fillAmount (0..1) of itself: horizontally (fillOrigin 0 left, 1 right),
// vertically (0 bottom, 1 top) or as a clock hand sweep (Radial360, fillOrigin 0 bottom, 1 right,
// 2 top, 3 left; clockwise unless fillClockwise is false).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;

    static void Describe(FieldSet<Image>& f);

    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string_view name) { sprite.assign(name); }
    bool IsFilled() const { return type == Type::Filled; }
    // Always within 0..1, whatever was written into the field.
    float FillAmount() const;
    void SetFillAmount(float amount);
};

} // namespace engine
