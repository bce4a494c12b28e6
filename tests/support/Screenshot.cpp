/*
 * Decodes an image file through stb_image into the buffer that the header's accessors and counters
 * index.
 */
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

namespace engine::test {

bool Screenshot::Load(const std::string& path) {
    int channels = 0;
    // The final 3 asks for RGB whatever the file holds, so each pixel takes three bytes;
    // `channels` only receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w_, &h_, &channels, 3);
    if (!data) {
        ADD_FAILURE() << "cannot read the screenshot " << path;
        // Dropping the earlier picture makes the counting loops find nothing after a failed load.
        w_ = h_ = 0;
        pixels_.clear();
        return false;
    }
    pixels_.assign(data, data + static_cast<size_t>(w_) * h_ * 3);
    stbi_image_free(data);
    return true;
}

} // namespace engine::test
