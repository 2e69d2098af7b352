/*
 * Keeps the OpenGL counterparts of meshes and textures, and the surfaces that are drawn into.
 * Meshes and textures remember the revision they uploaded last and send their data again only when
 * it differs. A surface is drawn between BeginDrawing and EndDrawing, which resolves any
 * multisampled picture into a plain texture; sampling, reading and copying to the window all use
 * that texture. Each object watches the life of its context and deletes its OpenGL names only
 * while that lasts, so it may outlive the device.
 */
#include "runtime/engine/desktop/GlResources.h"

#include <GLES3/gl3.h>

#include "runtime/engine/desktop/GlProgram.h"
#include "runtime/engine/render/Mesh.h"

namespace kelvos::engine {

namespace {

// Without one value per vertex the attribute falls back on its constant.
template <class T>
void UploadAttribute(GLuint buffer, GLuint attribute, const std::vector<T>& values, size_t vertexCount) {
    // A mesh with 4 vertices and no colours, for example, has its color array switched off. The
    // switch is needed because an earlier upload may have left the array on.
    if (values.size() != vertexCount) {
        glDisableVertexAttribArray(attribute);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(attribute);
    if constexpr (std::is_same_v<T, Color32>) {
        // The size of Color32, 4 bytes, doubles as the number of components. Normalising maps 0 to
        // 255 onto 0 to 1.
        glVertexAttribPointer(attribute, sizeof(T), GL_UNSIGNED_BYTE, GL_TRUE, 0, nullptr);
    } else {
        // The component count comes from the size: 12 bytes make 3 floats. This holds only for
        // types made of nothing but tightly packed floats.
        glVertexAttribPointer(attribute, static_cast<GLint>(sizeof(T)) / static_cast<GLint>(sizeof(float)), GL_FLOAT,
                              GL_FALSE, 0, nullptr);
    }
}

// Acts on the texture bound at the moment, so the caller binds first.
void SetSampling(TextureFilter filter, bool repeats) {
    const GLint magnify = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    // Only minifying can use mipmaps; OpenGL rejects such a filter for magnifying, so Mipmapped
    // magnifies linearly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    filter == TextureFilter::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GLuint AttachRenderbuffer(GLenum attachment, GLenum format, int32_t width, int32_t height, int32_t samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Attachments of one framebuffer must agree on their sample count, so colour and depth are
    // given the same number. Zero samples means ordinary storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

GLuint BindNewFramebuffer() {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return framebuffer;
}

}  // namespace

GlMesh::GlMesh(GlContextLife context) : context(std::move(context)) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(CountOf(buffers), buffers.data());
}

GlMesh::~GlMesh() {
    // Once the context is gone its names are gone too, and deleting them could hit another
    // context's objects of the same name.
    if (!context.expired()) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(CountOf(buffers), buffers.data());
    }
}

void GlMesh::Draw(const Mesh& mesh) {
    // Must come before Upload, since the vertex array records the attribute layout and the index
    // buffer bound while it is current.
    glBindVertexArray(vertexArray);
    if (revision != mesh.Revision()) {
        Upload(mesh);
    }
    // The null pointer is an offset of zero into the index buffer that the vertex array remembers.
    glDrawElements(GL_TRIANGLES, mesh.TriangleCount() * 3, GL_UNSIGNED_INT, nullptr);
}

void GlMesh::Upload(const Mesh& mesh) {
    revision = mesh.Revision();
    const size_t count = mesh.Vertices().size();
    UploadAttribute(buffers[GlProgram::POSITION], GlProgram::POSITION, mesh.Vertices(), count);
    UploadAttribute(buffers[GlProgram::NORMAL], GlProgram::NORMAL, mesh.Normals(), count);
    UploadAttribute(buffers[GlProgram::UV], GlProgram::UV, mesh.Uv(), count);
    UploadAttribute(buffers[GlProgram::COLOR], GlProgram::COLOR, mesh.Colors(), count);

    const std::vector<int32_t>& indices = mesh.Triangles();
    // The last buffer holds the indices, after one for each attribute.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.back());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(int32_t)), indices.data(),
                 GL_DYNAMIC_DRAW);
}

GlTexture::GlTexture(GlContextLife context) : context(std::move(context)) {
    glGenTextures(1, &name);
}

GlTexture::~GlTexture() {
    if (!context.expired()) {
        glDeleteTextures(1, &name);
    }
}

void GlTexture::Bind(const Texture2D& texture) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Set on every bind, because wrapping is not part of the check below and may change without a
    // new revision.
    SetSampling(texture.Filter, texture.Repeats);
    // The filter counts as well as the revision: a switch to Mipmapped needs the smaller levels,
    // which are built only after an upload.
    if (revision == texture.Revision() && filter == texture.Filter) {
        return;
    }
    revision = texture.Revision();
    filter = texture.Filter;
    const Image& image = texture.Pixels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    if (filter == TextureFilter::Mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

GlSurface::GlSurface(GlContextLife context, int32_t width, int32_t height, int32_t samples)
    : context(std::move(context)), width(width), height(height) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // This storage cannot be resized, so another size takes a new surface.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    // Always smooth: an icon is seldom shown at exactly its size.
    SetSampling(TextureFilter::Smooth, false);
    textureFramebuffer = BindNewFramebuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);

    // Without multisampling both names mean the same framebuffer, and EndDrawing has nothing to
    // copy. The depth buffer below attaches to whichever framebuffer was bound last, which is the
    // one drawn into.
    drawFramebuffer = textureFramebuffer;
    if (samples > 0) {
        drawFramebuffer = BindNewFramebuffer();
        colorBuffer = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height, samples);
    }
    // Overlays lie a few thousandths above a ground that is hundreds of units away.
    depthBuffer = AttachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, width, height, samples);

    // Fresh storage has undefined contents. Clearing and then resolving makes the texture
    // transparent even if it is shown before anything is drawn.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EndDrawing();
}

GlSurface::~GlSurface() {
    if (context.expired()) {
        return;
    }
    // Without multisampling the second call repeats the same name, which OpenGL ignores once it is
    // deleted.
    glDeleteFramebuffers(1, &drawFramebuffer);
    glDeleteFramebuffers(1, &textureFramebuffer);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteTextures(1, &texture);
}

void GlSurface::BeginDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    glViewport(0, 0, width, height);
}

void GlSurface::EndDrawing() const {
    if (drawFramebuffer != textureFramebuffer) {
        // This leaves the texture's framebuffer bound for drawing, so further drawing has to start
        // with BeginDrawing again.
        CopyBetween(drawFramebuffer, textureFramebuffer);
    }
}

void GlSurface::BindAsTexture() const {
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlSurface::CopyToWindow() const {
    // Framebuffer 0 is the window. The copy is not scaled, so it covers as many pixels as the
    // surface has, and the window stays bound for drawing.
    CopyBetween(textureFramebuffer, 0);
}

Image GlSurface::Read() const {
    Image image(width, height);
    // glReadPixels cannot read a multisampled framebuffer, so the resolved one is used. Rows
    // arrive from the bottom up.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, textureFramebuffer);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

void GlSurface::CopyBetween(uint32_t fromFramebuffer, uint32_t toFramebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fromFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, toFramebuffer);
    // Copying from a multisampled framebuffer merges its samples, which requires equal rectangles
    // on both sides. Only colour is copied; depth stays behind.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace kelvos::engine
