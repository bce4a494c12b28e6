#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/HeadlessFixture.h"

namespace uitest {

using namespace engine;

// A 1280x720 screen, no pointer held, the main camera as projection; the screen size is put back after.
class UiTest : public engine::test::HeadlessFixture {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        UiSystem::Get().ResetPointer();
        UiSystem::Get().SetProjection({});
    }
    void TearDown() override {
        UiSystem::Get().ResetPointer();
        UiSystem::Get().SetProjection({});
        Screen::SetSize(1280, 720);
    }

    static Canvas& MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
        auto& canvas = GameObject::Create(name).AddComponent<Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }
    // An element centred at `centre` (reference units from the parent's lower-left corner).
    static RectTransform& MakeElement(const char* name, Transform& parent, Vector2 centre, Vector2 size) {
        auto& rt = GameObject::Create(name, &parent).AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(centre);
        return rt;
    }
    static Image& MakeImage(const char* name, Transform& parent, Vector2 centre, Vector2 size) {
        return MakeElement(name, parent, centre, size).gameObject().AddComponent<Image>();
    }
    static const char* NameOf(const Graphic* g) { return g ? g->gameObject().Name().c_str() : "(nothing)"; }
};

} // namespace uitest
