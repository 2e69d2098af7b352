#pragma once

#include "runtime/engine/render/GpuCopy.h"
#include "runtime/engine/render/Image.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos::engine {

class Mesh;

// Expires with the OpenGL context; what outlives that has nothing left to delete.
using GlContextLife = std::weak_ptr<const void>;

class GlMesh final : public GpuCopy {
public:
    explicit GlMesh(GlContextLife context);
    ~GlMesh() override;

    // Uploads the mesh if it has changed, and draws it.
    void Draw(const Mesh& mesh);

private:
    void Upload(const Mesh& mesh);

    GlContextLife context;
    uint32_t vertexArray = 0;
    std::array<uint32_t, 5> buffers{};  // One per attribute, then the indices.
};

class GlTexture final : public GpuCopy {
public:
    explicit GlTexture(GlContextLife context);
    ~GlTexture() override;

    // To the active texture unit, after uploading it if it has changed.
    void Bind(const Texture2D& texture);

private:
    GlContextLife context;
    uint32_t name = 0;
    TextureFilter filter = TextureFilter::Smooth;
};

// A picture to draw into, with a depth buffer. It begins transparent.
class GlSurface final : public GpuCopy {
public:
    GlSurface(GlContextLife context, int32_t width, int32_t height, int32_t samples);
    ~GlSurface() override;

    int32_t Width() const { return width; }
    int32_t Height() const { return height; }

    void BeginDrawing() const;
    void EndDrawing() const;
    // These three use the picture as of the last EndDrawing.
    void BindAsTexture() const;
    void CopyToWindow() const;
    Image Read() const;

private:
    void CopyBetween(uint32_t fromFramebuffer, uint32_t toFramebuffer) const;

    GlContextLife context;
    int32_t width;
    int32_t height;
    uint32_t texture = 0;
    uint32_t textureFramebuffer = 0;
    uint32_t drawFramebuffer = 0;  // The same, unless it is multisampled.
    uint32_t colorBuffer = 0;
    uint32_t depthBuffer = 0;
};

}  // namespace kelvos::engine
