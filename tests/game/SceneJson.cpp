/*
 * Builds fragments of scene JSON as strings, which tests can join into a whole scene. The
 * fragments differ at their ends: the player's closes with a comma, the others don't.
 */
#include "tests/game/SceneJson.h"

// The player stands 40 units away along z. Since the text ends in a comma, another object has to
// follow it in the list.
std::string SceneJson::FarPlayer() {
    return R"(
      {"name": "Player", "tag": "Player", "transform": {"position": [0, 0, 40]}, "components": [
        {"type": "CapsuleCollider", "settings": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
        {"type": "PlayerController", "settings": {"stack": {"ref": "tower", "component": "WobblingStack"}}}],
       "children": [{"id": "tower", "name": "Tower", "transform": {"position": [0, 1, 0.6]},
                     "components": [{"type": "WobblingStack"}]}]},)";
}

std::string SceneJson::Vec(const engine::Vector3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// Two points with the prefix "P" give objects P0 and P1 with one comma between them; no points
// give an empty string.
std::string SceneJson::Points(const std::string& prefix, const std::vector<engine::Vector3>& points) {
    std::string list;
    for (size_t i = 0; i < points.size(); ++i)
        list += std::string(i ? "," : "") + R"({"name": ")" + prefix + std::to_string(i) + R"(", "transform": {"position": )" +
                Vec(points[i]) + "}}";
    return list;
}

// Three points lie at x 4 with z 0, 2.5 and 5.
std::vector<engine::Vector3> SceneJson::DriveThruLane(int n) {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < n; ++i) points.emplace_back(4.0f, 0.0f, 2.5f * static_cast<float>(i));
    return points;
}

std::string SceneJson::OrderBubbleCanvas(const std::string& field, const std::string& name) {
    return R"(
      {"name": "Canvas", "components": [{"type": "Canvas"},
         {"type": "UIManager", "settings": {")" + field + R"(": {"ref": "bubble", "component": "OrderInfo"}}}],
       "children": [{"id": "bubble", "prefab": "prefabs/OrderBubble.json", "name": ")" + name + R"("}]})";
}
