#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

// Pieces of the scenes that the game's tests write inline.
struct SceneJson {
    // The player with its carrying tower, standing at (0, 0, 40), far from everything the tests
    // build round the origin; an entry of an object list, comma included.
    static std::string FarPlayer();
    // A vector on one line, as the scene files write one.
    static std::string Vec(const engine::Vector3& v);
    // The children of a waypoint list: an object at each point, named `prefix` and its index.
    static std::string Points(const std::string& prefix, const std::vector<engine::Vector3>& points);
    // A drive-thru lane of n points 2.5 m apart along x = 4, from the window at z = 0 backwards.
    static std::vector<engine::Vector3> DriveThruLane(int n);
    // A screen canvas whose interface manager shows the order of its `field` in a bubble named `name`.
    static std::string OrderBubbleCanvas(const std::string& field, const std::string& name);
};
