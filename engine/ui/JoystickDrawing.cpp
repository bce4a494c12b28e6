#include "engine/ui/JoystickDrawing.h"

#include <algorithm>
#include <cfloat>
#include <memory>
#include <vector>

#include <imgui.h>

#include "engine/render/Screen.h"

namespace engine {

namespace {
constexpr ImU32 kBackdrop = IM_COL32(0, 0, 0, 48);
constexpr ImU32 kRing = IM_COL32(255, 255, 255, 150);
constexpr ImU32 kKnob = IM_COL32(255, 255, 255, 200);
constexpr float kKnobShare = 0.4f; // of the radius
constexpr float kRingShare = 0.04f;

struct Overlay {
    ImGuiContext* context = nullptr; // the list is built with this context's shared data
    std::unique_ptr<ImDrawList> list;
    std::vector<ImDrawList*> lists; // the frame's lists and ours; the draw data points here
    // The ImGui frame drawn onto last, or current at Reset: never drawn onto (again).
    ImGuiContext* seenContext = nullptr;
    int seenFrame = -1;
    bool drawn = false;
    Rect ring, knob;
};

Overlay& O() {
    static Overlay overlay;
    return overlay;
}

// Vertices [from, to) of the list, back on the y-up screen.
Rect Bounds(const ImDrawList& list, int from, int to, float screenHeight) {
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    for (int i = from; i < to; ++i) {
        const ImVec2& p = list.VtxBuffer[i].pos;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, screenHeight - p.y);
        y1 = std::max(y1, screenHeight - p.y);
    }
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

bool JoystickDrawing::Draw(const Vector2& origin, const Vector2& knob, float radius) {
    Overlay& o = O();
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (!context) return false;
    ImDrawData* data = ImGui::GetDrawData();
    int frame = ImGui::GetFrameCount();
    if (!data || (context == o.seenContext && frame == o.seenFrame)) return false;
    o.seenContext = context;
    o.seenFrame = frame;

    if (o.context != context || !o.list) {
        o.list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        o.context = context;
    }
    ImDrawList& dl = *o.list;
    dl._ResetForNewFrame();
    dl.PushTextureID(ImGui::GetIO().Fonts->TexID);
    dl.PushClipRect(data->DisplayPos, ImVec2(data->DisplayPos.x + data->DisplaySize.x, data->DisplayPos.y + data->DisplaySize.y));

    // ImGui's screen runs downwards.
    float h = static_cast<float>(Screen::Height());
    ImVec2 centre(origin.x, h - origin.y);
    ImVec2 knobAt(knob.x, h - knob.y);
    float thickness = std::max(2.0f, radius * kRingShare);
    // The ring's outer edge lies on the radius.
    dl.AddCircleFilled(centre, radius, kBackdrop);
    dl.AddCircle(centre, std::max(radius - thickness * 0.5f, 0.0f), kRing, 0, thickness);
    int knobFrom = dl.VtxBuffer.Size;
    dl.AddCircleFilled(knobAt, radius * kKnobShare, kKnob);
    dl._PopUnusedDrawCmd();

    o.ring = Bounds(dl, 0, knobFrom, h);
    o.knob = Bounds(dl, knobFrom, dl.VtxBuffer.Size, h);
    // Drawn after, and so over, every list the interface made this frame.
    o.lists.assign(data->CmdLists, data->CmdLists + data->CmdListsCount);
    o.lists.push_back(&dl);
    data->CmdLists = o.lists.data();
    data->CmdListsCount = static_cast<int>(o.lists.size());
    data->TotalVtxCount += dl.VtxBuffer.Size;
    data->TotalIdxCount += dl.IdxBuffer.Size;
    o.drawn = true;
    return true;
}

bool JoystickDrawing::LastDrawnBounds(Rect& ring, Rect& knob) {
    const Overlay& o = O();
    // Only what the frame now built carries.
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (!o.drawn || !context || context != o.seenContext || ImGui::GetFrameCount() != o.seenFrame) return false;
    ring = o.ring;
    knob = o.knob;
    return true;
}

void JoystickDrawing::Reset() {
    Overlay& o = O();
    o.drawn = false;
    o.seenContext = ImGui::GetCurrentContext();
    o.seenFrame = o.seenContext ? ImGui::GetFrameCount() : -1;
}

} // namespace engine
