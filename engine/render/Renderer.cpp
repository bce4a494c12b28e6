/*
 * Draws the world with OpenGL, using one instanced draw for each shape and pass that has something
 * in it. Init compiles the shaders and uploads the five meshes once, and needs a current GL
 * context. For each camera, Render clears the screen, sets the uniforms, has Gpu collect and
 * upload the instances, then draws solid batches before see-through ones. BeginFrame sets the
 * viewport, which Screenshot later reads to learn the image size. Until Init succeeds gpu_ is null
 * and the drawing calls do nothing.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/PrimitiveRenderer.h"
#include "engine/render/Screen.h"

// The world and camera space are left-handed (z forward). Camera::ProjectionMatrix maps that
// straight to GL's clip space, which is where the handedness flips: a triangle wound clockwise
// seen from outside in our space (as PrimitiveMesh builds them) lands clockwise on the screen,
// so clockwise is the front face here.

namespace engine {

namespace {

// Per-object data comes as instance attributes: one draw per shape and pass keeps software GL fast.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;        // 2..5
layout(location = 6) in mat3 iNormalMatrix; // 6..8
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = iNormalMatrix * aNormal;
    vColor = iColor;
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";

// uLightDirection points the way the light travels, hence the minus sign. The normal is normalised
// here because interpolation and the normal matrix both change its length.
const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float lambert = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * lambert), vColor.a);
}
)";

// Returns 0 after logging the compiler's message; the failed shader is already deleted then.
GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Shader did not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Colours at or above this alpha count as solid, so a value just short of 1 does not land in the
// blended pass.
constexpr float kOpaque = 0.999f;

} // namespace

struct Renderer::Gpu {
    struct Mesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    // GL reads this struct by byte offset. A change to its fields must be matched in DrawBatch and
    // in the vertex shader's locations 2 to 9.
    struct Instance {
        Matrix4 model;
        glm::mat3 normalMatrix;
        Color color;
    };
    // Must equal the number of PrimitiveShape values, since the enum's value indexes these arrays
    // and Init builds shapes 0 to 4.
    static constexpr int kShapes = 5;
    GLuint program = 0;
    GLint uViewProjection = -1, uLightDirection = -1, uLightColor = -1, uAmbient = -1;
    Mesh meshes[kShapes];
    GLuint instanceVbo = 0;
    // Counted in instances, not bytes.
    size_t instanceCapacity = 0;
    // Filled anew each frame; they keep their storage, so a steady frame allocates nothing.
    std::vector<Instance> solid[kShapes];
    std::vector<Instance> seeThrough[kShapes];
    int drawCalls = 0;

    void Collect() {
        for (int i = 0; i < kShapes; ++i) {
            solid[i].clear();
            seeThrough[i].clear();
        }
        for (PrimitiveRenderer* r : PrimitiveRenderer::All()) {
            if (r->IsDestroying() || r->gameObject().IsDestroying()) continue;
            // The scale multiplies on the right, so the mesh's own size applies before the
            // object's transform.
            Matrix4 model = glm::scale(r->transform().LocalToWorldMatrix(), r->size);
            glm::mat3 linear(model);
            if (std::fabs(glm::determinant(linear)) < 1e-12f) continue; // scaled to nothing: nothing to see
            auto& batch = r->color.a >= kOpaque ? solid : seeThrough;
            // The inverse transpose keeps normals perpendicular under uneven scaling. The inverse
            // needs a non-zero determinant, which the check above ensures. A mesh stretched by 2
            // along x gets its normals' x halved.
            batch[static_cast<int>(r->shape)].push_back({model, glm::transpose(glm::inverse(linear)), r->color});
        }
        // Particles join the solid boxes, so both share a single draw call.
        auto& cubes = solid[static_cast<int>(PrimitiveShape::Box)];
        for (ParticleSystem* s : ParticleSystem::All()) {
            if (s->IsDestroying() || s->gameObject().IsDestroying()) continue;
            for (const ParticleSystem::Particle& p : s->Particles()) {
                float size = s->SizeOf(p);
                if (size <= 0.0f) continue;
                Matrix4 model = glm::scale(glm::translate(Matrix4(1.0f), p.position), Vector3(size));
                // Particle cubes are unrotated and scaled evenly, so their normals stay as the
                // mesh has them.
                cubes.push_back({model, glm::mat3(1.0f), s->color});
            }
        }
    }

    // Uploads every batch into the one instance buffer; returns each batch's first instance.
    void Upload(size_t (&firstSolid)[kShapes], size_t (&firstSeeThrough)[kShapes]) {
        // Running offsets, solid batches first. Solid counts 3, 0, 2, 0, 0 give starts 0, 3, 3, 5,
        // 5, and the see-through batches begin at 5.
        size_t total = 0;
        for (int i = 0; i < kShapes; ++i) {
            firstSolid[i] = total;
            total += solid[i].size();
        }
        for (int i = 0; i < kShapes; ++i) {
            firstSeeThrough[i] = total;
            total += seeThrough[i].size();
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Grows at least twofold, so a slowly rising count does not resize the store each frame.
        if (total > instanceCapacity) instanceCapacity = std::max(total, instanceCapacity * 2);
        // Re-specifying the store each frame lets the driver hand us fresh memory instead of waiting.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
        // The offsets computed above keep the batches from overlapping in the buffer.
        auto put = [](const std::vector<Instance>& batch, size_t first) {
            if (batch.empty()) return;
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Instance)),
                            static_cast<GLsizeiptr>(batch.size() * sizeof(Instance)), batch.data());
        };
        for (int i = 0; i < kShapes; ++i) {
            put(solid[i], firstSolid[i]);
            put(seeThrough[i], firstSeeThrough[i]);
        }
    }

    void DrawBatch(int shape, size_t first, size_t count) {
        if (count == 0) return;
        const Mesh& m = meshes[shape];
        glBindVertexArray(m.vao);
        // glVertexAttribPointer records the buffer bound at the time of the call, so this must
        // come before the pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const GLsizei stride = sizeof(Instance);
        // The batch's start goes into the attribute pointers, because GL 3.3 has no draw call that
        // takes a first instance.
        const size_t base = first * sizeof(Instance);
        auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        // A mat4 attribute fills four locations, one column each. glm stores columns in sequence,
        // so column c starts 16 * c bytes into the matrix.
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, model) + sizeof(Vector4) * c));
        // The mat3 fills three locations in the same way, with columns of three floats, 12 bytes
        // apart.
        for (int c = 0; c < 3; ++c)
            glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, normalMatrix) + sizeof(glm::vec3) * c));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
        // The null pointer is a byte offset of zero into the index buffer that the mesh's vertex
        // array remembers.
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
        ++drawCalls;
    }
};

Renderer::Renderer() = default;
// Defined where Gpu is a complete type, which destroying gpu_ requires.
Renderer::~Renderer() { Shutdown(); }

bool Renderer::Initialized() const { return gpu_ != nullptr; }

bool Renderer::Init() {
    if (gpu_) return true;
    if (!SDL_GL_GetCurrentContext()) {
        Log::Error("The renderer needs an open window");
        return false;
    }
    // Built in a local and moved to gpu_ at the very end, so a failed Init leaves the renderer
    // uninitialised and Init can be called again.
    auto gpu = std::make_unique<Gpu>();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
        glDeleteShader(vs); // zero is ignored
        glDeleteShader(fs);
        return false;
    }
    gpu->program = glCreateProgram();
    glAttachShader(gpu->program, vs);
    glAttachShader(gpu->program, fs);
    glLinkProgram(gpu->program);
    // The shaders are still attached to the program, so GL only marks them and frees them along
    // with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(gpu->program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(gpu->program, sizeof log, nullptr, log);
        Log::Error(std::string("Shader did not link: ") + log);
        glDeleteProgram(gpu->program);
        return false;
    }
    GLuint p = gpu->program;
    gpu->uViewProjection = glGetUniformLocation(p, "uViewProjection");
    gpu->uLightDirection = glGetUniformLocation(p, "uLightDirection");
    gpu->uLightColor = glGetUniformLocation(p, "uLightColor");
    gpu->uAmbient = glGetUniformLocation(p, "uAmbient");

    glGenBuffers(1, &gpu->instanceVbo);
    for (int i = 0; i < Gpu::kShapes; ++i) {
        PrimitiveMesh mesh = PrimitiveMesh::Build(static_cast<PrimitiveShape>(i));
        Gpu::Mesh& m = gpu->meshes[i];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        // Bound before the buffers, because the vertex array stores the index buffer binding and
        // the attribute setup that follow.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(PrimitiveMesh::Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(PrimitiveMesh::Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PrimitiveMesh::Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PrimitiveMesh::Vertex, normal)));
        glBindBuffer(GL_ARRAY_BUFFER, gpu->instanceVbo);
        // Locations 2 to 9 are the model matrix, normal matrix and colour. Divisor 1 advances them
        // once per instance instead of once per vertex; DrawBatch sets their pointers.
        for (GLuint a = 2; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        m.indexCount = static_cast<GLsizei>(mesh.indices.size());
    }
    // Unbound so that later index buffer bindings do not alter the last mesh's vertex array.
    glBindVertexArray(0);
    gpu_ = std::move(gpu);
    return true;
}

void Renderer::Shutdown() {
    if (!gpu_) return;
    // The context may already be gone (window closed first): then its objects went with it.
    if (SDL_GL_GetCurrentContext()) {
        for (Gpu::Mesh& m : gpu_->meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
        }
        glDeleteBuffers(1, &gpu_->instanceVbo);
        glDeleteProgram(gpu_->program);
    }
    // With gpu_ null, a second Shutdown, such as the destructor's, returns at once.
    gpu_.reset();
}

void Renderer::BeginFrame() {
    if (!gpu_) return;
    // Set anew each frame, so a changed Screen size takes effect on the next one.
    glViewport(0, 0, Screen::Width(), Screen::Height());
    gpu_->drawCalls = 0;
}

void Renderer::Render(const Camera& camera) {
    if (!gpu_) return;
    Gpu& g = *gpu_;
    g.drawCalls = 0;
    const Color& bg = camera.backgroundColor;
    // glClear obeys the scissor box and the depth mask. A scissor left on by other drawing would
    // limit the clear to part of the screen.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glUseProgram(g.program);

    // Read right to left: world to camera space first, then camera to clip space.
    Matrix4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    glUniformMatrix4fv(g.uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    if (const Light* light = Light::Main()) {
        Vector3 d = glm::normalize(light->Direction());
        // Intensity scales the directional colour only; the ambient colour is used as it stands.
        float k = light->intensity;
        glUniform3f(g.uLightDirection, d.x, d.y, d.z);
        glUniform3f(g.uLightColor, light->color.r * k, light->color.g * k, light->color.b * k);
        glUniform3f(g.uAmbient, light->ambientColor.r, light->ambientColor.g, light->ambientColor.b);
    } else {
        // No light in the scene: flat colours rather than black.
        glUniform3f(g.uLightDirection, 0, -1, 0);
        glUniform3f(g.uLightColor, 0, 0, 0);
        glUniform3f(g.uAmbient, 1, 1, 1);
    }

    // The order is fixed: Upload lays out what Collect gathered, and the draws below need the
    // offsets Upload returns.
    g.Collect();
    size_t firstSolid[Gpu::kShapes], firstSeeThrough[Gpu::kShapes];
    g.Upload(firstSolid, firstSeeThrough);
    for (int i = 0; i < Gpu::kShapes; ++i) g.DrawBatch(i, firstSolid[i], g.solid[i].size());

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against the solid ones' depth but write none, so they
    // do not hide one another. They are drawn shape by shape and, within a shape, in the order
    // they were collected.
    glDepthMask(GL_FALSE);
    for (int i = 0; i < Gpu::kShapes; ++i) g.DrawBatch(i, firstSeeThrough[i], g.seeThrough[i].size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

bool Renderer::RenderMain() {
    Camera* main = Camera::Main();
    // Without a camera the screen is cleared to black, so an old image does not linger. The result
    // is false either way.
    if (!main) {
        if (!gpu_) return false;
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return false;
    }
    Render(*main);
    return true;
}

int Renderer::DrawCalls() const { return gpu_ ? gpu_->drawCalls : 0; }

bool Renderer::Screenshot(const std::string& path) const {
    if (!gpu_) {
        Log::Error("Cannot take a screenshot without a window: " + path);
        return false;
    }
    GLint viewport[4] = {};
    // Uses the current viewport as the image size, so a frame should have been started with
    // BeginFrame beforehand.
    glGetIntegerv(GL_VIEWPORT, viewport);
    int w = viewport[2], h = viewport[3];
    if (w <= 0 || h <= 0) {
        Log::Error("Could not write the screenshot " + path + ": the window has no pixels");
        return false;
    }
    const size_t row = static_cast<size_t>(w) * 3;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(h));
    glReadBuffer(GL_BACK);
    // GL pads rows to 4 bytes by default. An image 5 pixels wide has 15-byte rows, which would be
    // written as 16 and run past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one; PNG's is the top.
    std::vector<unsigned char> top(row);
    // Swaps rows from the outside in. With h = 5, rows 0 and 4 and rows 1 and 3 change places,
    // while the middle row stays.
    for (int y = 0; y < h / 2; ++y) {
        unsigned char* a = pixels.data() + row * static_cast<size_t>(y);
        unsigned char* b = pixels.data() + row * static_cast<size_t>(h - 1 - y);
        std::memcpy(top.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, top.data(), row);
    }
    // Encoded in memory and written here, so a failure can say why (stb only says that it failed).
    std::vector<unsigned char> png;
    // The lambda captures nothing, so it converts to the plain function pointer stb takes; the
    // output vector arrives through context. It appends, so data may come in several pieces.
    auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(context);
        auto* bytes = static_cast<unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 3, pixels.data(), static_cast<int>(row))) {
        Log::Error("Could not encode the screenshot " + path);
        return false;
    }
    // Cleared so that an error left by some earlier call is not reported as the cause here.
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Saved now because fclose may overwrite errno.
    int error = errno;
    // fclose flushes buffered bytes, so it can fail even after a full fwrite. It runs whenever the
    // file was opened, and its error is kept only if nothing failed before it.
    if (file && std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Log::Error("Could not write the screenshot " + path + ": " + std::strerror(error));
        return false;
    }
    return true;
}

} // namespace engine
