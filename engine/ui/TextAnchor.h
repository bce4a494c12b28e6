#pragma once

namespace engine {

// Where a text sits in its rect (or around its position when it has none).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

} // namespace engine
