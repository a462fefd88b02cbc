/*
 * Draws the quads of a QuadSink with OpenGL ES 3, into a RenderTexture or the screen, and creates,
 * refreshes and frees the GL objects this takes. Draw copies the sink's vertices into one of a few
 * reused buffers, then sets texture, stencil, program, blending and scissor for each command
 * before issuing its triangles. The `gl` record mirrors the state last sent to the driver so that
 * repeated settings are skipped; a direct GL call that changes such state must also update the
 * record. Handles kept in textures and targets carry the id of the device that made them. Methods
 * that visit another framebuffer for a while, such as ReadPixels, bind `boundTarget` again before
 * they return.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/io/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace engine {
namespace {

// The locations 0, 1 and 2 are the attribute indices the constructor sets up for position, texture
// coordinates and colour, so both places must change together. The z written is 0, which leaves
// the order of the draws to decide what lies on top.
const char* VERTEX_SHADER = R"(#version 300 es
uniform mat4 uViewProjection;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out highp vec2 vUv;
out lowp vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Sprites and UI. A shader that may discard costs a software rasteriser dearly per fragment, so
// only mask shapes use the cutoff one.
const char* FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in highp vec2 vUv;
in lowp vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Runs whose vertex colours are all opaque white (most sprites) multiply by one: this pair leaves
// the colour out, which spares the rasteriser an interpolated input per triangle and fragment.
const char* UNTINTED_VERTEX_SHADER = R"(#version 300 es
uniform mat4 uViewProjection;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
out highp vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Its vertex shader declares the same locations 0 and 1 and leaves out 2, so the vertex arrays
// built for the tinted pair serve this one unchanged.
const char* UNTINTED_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in highp vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv);
}
)";

// The test is on the alpha after tinting and includes equality, so a cutoff of 0 still drops fully
// transparent texels. A discarded fragment also leaves the stencil alone, which is how a mask
// shape follows its picture's outline rather than the whole quad.
const char* CUTOFF_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform float uAlphaCutoff;
in highp vec2 vUv;
in lowp vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a <= uAlphaCutoff) discard;
    fragColor = c;
}
)";

// Returns the shader name even when compiling fails; the caller learns of the failure only from
// `error`, which is left untouched on success.
unsigned Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The zeroed buffer keeps the text terminated even if the driver writes no log at all.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
    }
    return shader;
}

// No mipmap filter is ever chosen here, so a texture is complete with its level 0 alone.
GLint GlFilter(FilterMode f) { return f == FilterMode::Point ? GL_NEAREST : GL_LINEAR; }
GLint GlWrap(WrapMode w) { return w == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

// Two texels a word, leaving at the first block with any alpha below 255.
bool AllOpaque(std::span<const Color32> texels) {
    // Read as little-endian words, the fourth and the eighth byte of each pair of texels are the
    // two alphas. ANDing the words keeps all these bits only if each alpha was 255.
    constexpr uint64_t ALPHAS = 0xFF000000FF000000ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(texels.data());
    const size_t size = texels.size() * sizeof(Color32);
    size_t i = 0;
    // A block is 64 bytes, or 16 texels. With 20 texels (80 bytes) one block is tested here, i
    // stops at 64, and the loop below checks texels 16 to 19 one by one.
    for (; i + 64 <= size; i += 64) {
        uint64_t all = ALPHAS;
        for (size_t k = 0; k < 64; k += 8) {
            uint64_t two;
            // Copying the bytes avoids reading texels through a pointer of another type and
            // alignment.
            std::memcpy(&two, bytes + i + k, 8);
            all &= two;
        }
        if (all != ALPHAS) return false;
    }
    for (size_t t = i / sizeof(Color32); t < texels.size(); ++t)
        if (texels[t].a != 255) return false;
    // An empty span also ends here and counts as opaque.
    return true;
}

// These operations change only the stencil. ApplyStencil turns colour writes off for them, and
// Draw leaves blending on.
bool ShapeOnly(StencilOp op) {
    return op == StencilOp::Add || op == StencilOp::Remove || op == StencilOp::AddIfEqual || op == StencilOp::RemoveIfEqual;
}

}  // namespace

// Builds one program and looks up its uniforms. Success is judged by the shared `error` member, so
// once a message is in it each later call fails too; the constructor stops at the first failure
// for that reason.
bool GraphicsDevice::MakeProgram(Program& p, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    p.handle = glCreateProgram();
    glAttachShader(p.handle, vs);
    glAttachShader(p.handle, fs);
    glLinkProgram(p.handle);
    // GL keeps a deleted shader alive while it is attached to a program, so both go away together
    // with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(p.handle, GL_LINK_STATUS, &linked);
    // After a compile error the link fails as well, and its log would hide the message that
    // matters.
    if (!linked && error.empty()) {
        char log[1024] = {};
        glGetProgramInfoLog(p.handle, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
    }
    if (!error.empty()) return false;
    glUseProgram(p.handle);
    // The program was made current directly, so the record has to follow; otherwise UseProgram
    // could skip a switch that is needed.
    gl.program = p.handle;
    p.viewProjectionLocation = glGetUniformLocation(p.handle, "uViewProjection");
    // This is -1 in the programs that lack the uniform. Draw sets the cutoff only on the program
    // that has it.
    p.alphaCutoffLocation = glGetUniformLocation(p.handle, "uAlphaCutoff");
    // The sampler stays on unit 0 for the program's whole life, which is why drawing selects
    // GL_TEXTURE0 before it binds textures.
    glUniform1i(glGetUniformLocation(p.handle, "uTexture"), 0);
    return true;
}

// Builds the programs, the vertex arrays, the shared indices and the white texture, then sets the
// fixed GL state. The context must already be current. If a program fails, the error is logged and
// the constructor leaves early, without the buffers and without becoming `instance`.
GraphicsDevice::GraphicsDevice() : id(nextDeviceId++) {
    if (!MakeProgram(plain, VERTEX_SHADER, FRAGMENT_SHADER) || !MakeProgram(untinted, UNTINTED_VERTEX_SHADER, UNTINTED_FRAGMENT_SHADER) ||
        !MakeProgram(cutoff, VERTEX_SHADER, CUTOFF_FRAGMENT_SHADER)) {
        LogError("graphics device: {}", error);
        return;
    }
    glGenBuffers(1, &indexBuffer);
    for (VertexBuffer& vb : vertexBuffers) {
        glGenVertexArrays(1, &vb.vertexArray);
        glBindVertexArray(vb.vertexArray);
        glGenBuffers(1, &vb.buffer);
        glBindBuffer(GL_ARRAY_BUFFER, vb.buffer);
        // The element buffer binding belongs to the vertex array, so each array needs it once;
        // later growth refills the same buffer name and the arrays stay valid.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        constexpr GLsizei stride = sizeof(SpriteVertex);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
        // The four colour bytes are normalised, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    }
    // The loop leaves the last array bound, and the record must say so before Draw compares
    // against it.
    gl.vertexArray = vertexBuffers.back().vertexArray;
    EnsureIndices(1024);

    // One opaque white texel stands in for a missing texture: multiplied by the vertex colour it
    // gives a plain coloured quad.
    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glEnable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // From here the driver's stencil test is known to be off, so ApplyStencil may trust its
    // record.
    gl.stencilKnown = true;
    // Colour blends by source alpha; alpha accumulates coverage, so opaque scenes read back opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    // Rows of four-byte texels always meet an alignment of 4, so no padding is expected between
    // them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    instance = this;
}

// Each handle is tested first because a constructor that left early has made only some of them.
// `instance` is cleared only if it still points here, so a newer device stays registered.
GraphicsDevice::~GraphicsDevice() {
    if (instance == this) instance = nullptr;
    for (Program* p : {&plain, &untinted, &cutoff})
        if (p->handle) glDeleteProgram(p->handle);
    for (VertexBuffer& vb : vertexBuffers) {
        if (vb.buffer) glDeleteBuffers(1, &vb.buffer);
        if (vb.vertexArray) glDeleteVertexArrays(1, &vb.vertexArray);
    }
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    for (EdgeCopy& e : edges)
        if (e.texture) glDeleteTextures(1, &e.texture);
    if (barBuffer) glDeleteBuffers(1, &barBuffer);
    if (barVertexArray) glDeleteVertexArrays(1, &barVertexArray);
    if (ownScreen.framebuffer) glDeleteFramebuffers(1, &ownScreen.framebuffer);
    if (ownScreen.colorBuffer) glDeleteRenderbuffers(1, &ownScreen.colorBuffer);
    if (ownScreen.stencilBuffer) glDeleteRenderbuffers(1, &ownScreen.stencilBuffer);
}

// Makes the device's own framebuffer the screen, or resizes it. Sizes below 1 are raised to 1. The
// viewport is set before BindTarget, which copies it when the screen is the current target.
void GraphicsDevice::UseOwnScreen(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (!ownScreen.framebuffer) {
        glGenFramebuffers(1, &ownScreen.framebuffer);
        glGenRenderbuffers(1, &ownScreen.colorBuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, ownScreen.framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, ownScreen.colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ownScreen.colorBuffer);
    if (ownScreen.stencilBuffer) {
        // Made again at the new size when next needed.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &ownScreen.stencilBuffer);
        ownScreen.stencilBuffer = 0;
        ownScreen.stencilAttached = false;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) LogError("screen {}x{}: framebuffer incomplete", width, height);
    SetScreenViewport(0, 0, width, height, width, height);
    BindTarget(boundTarget);
}

// Gives the own screen a stencil on first need and marks it used for this frame. The buffer takes
// the current framebuffer size, so SetScreenViewport must have run before. It leaves the own
// framebuffer bound, so callers use it only while the screen is the target.
void GraphicsDevice::EnsureScreenStencil() {
    ownScreen.stencilUsed = true;
    if (ownScreen.stencilAttached) return;
    glBindFramebuffer(GL_FRAMEBUFFER, ownScreen.framebuffer);
    // A buffer that ClearFramebuffer merely detached is still there and only needs attaching
    // again.
    if (!ownScreen.stencilBuffer) {
        glGenRenderbuffers(1, &ownScreen.stencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, ownScreen.stencilBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, framebufferWidth, framebufferHeight);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, ownScreen.stencilBuffer);
    ownScreen.stencilAttached = true;
}

// Records the visible part of the screen and the size of the whole framebuffer around it. No GL
// call is made: the new viewport takes effect at the next BindTarget(nullptr).
void GraphicsDevice::SetScreenViewport(int x, int y, int width, int height, int fbWidth, int fbHeight) {
    screen = {x, y, std::max(1, width), std::max(1, height)};
    framebufferWidth = std::max(1, fbWidth);
    framebufferHeight = std::max(1, fbHeight);
}

// Makes the shared index buffer long enough for `quads` quads. Capacity at least doubles, so
// slowly growing scenes seldom rebuild it: with room for 1024, a request for 1025 makes 2048.
void GraphicsDevice::EnsureIndices(uint32_t quads) {
    if (quads <= indexCapacityQuads) return;
    uint32_t capacity = std::max<uint32_t>(indexCapacityQuads * 2, quads);
    std::vector<uint32_t> indices(static_cast<size_t>(capacity) * 6);
    for (uint32_t q = 0; q < capacity; ++q) {
        const uint32_t v = q * 4;
        uint32_t* i = &indices[static_cast<size_t>(q) * 6];
        // Two triangles share the diagonal from corner 0 to corner 2, so the corners must come in
        // order around the quad. Quad 1 gets the indices 4, 5, 6, 4, 6, 7.
        i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v, i[4] = v + 2, i[5] = v + 3;
    }
    // This also changes the element binding of whichever vertex array is bound. That does no harm,
    // since every array of this device uses this same buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    indexCapacityQuads = capacity;
}

// Creates a target's buffers on first use, or again when they came from another device, whose
// names mean nothing here and are overwritten. A newly made target is left bound, while an
// existing one is not bound at all, so callers bind it themselves.
void GraphicsDevice::EnsureTarget(RenderTexture& target) {
    if (target.framebuffer && target.device == id) return;
    target.device = id;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenRenderbuffers(1, &target.colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target.colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, target.width(), target.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colorBuffer);
    // Stencil only: nothing tests depth, and a depth buffer would take three times the memory.
    glGenRenderbuffers(1, &target.stencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target.stencilBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, target.width(), target.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.stencilBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        LogError("render texture {}x{}: framebuffer incomplete", target.width(), target.height());
}

// Deletes the buffers only if this device made them, since the same numbers could name other
// objects here. The handles are zeroed in either case, so the next EnsureTarget starts afresh.
void GraphicsDevice::ReleaseTarget(RenderTexture& target) {
    if (target.device == id) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteRenderbuffers(1, &target.colorBuffer);
        glDeleteRenderbuffers(1, &target.stencilBuffer);
    }
    // Later calls to BindTarget(boundTarget) must not reach a target that has been released.
    if (boundTarget == &target) boundTarget = nullptr;
    target.framebuffer = target.colorBuffer = target.stencilBuffer = 0;
}

// Directs drawing at a target, or at the screen for null. The framebuffer and the viewport are set
// on every call, even for the same target, because other methods rely on it to undo their own
// bindings.
void GraphicsDevice::BindTarget(RenderTexture* target) {
    if (target) {
        EnsureTarget(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        targetViewport = {0, 0, target->width(), target->height()};
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
        targetViewport = screen;
    }
    boundTarget = target;
    glViewport(targetViewport.x, targetViewport.y, targetViewport.width, targetViewport.height);
}

// Clears the current target's viewport area. Of GL's state, glClear ignores the viewport but obeys
// the scissor, the colour mask and the stencil mask, so each of these is set first.
void GraphicsDevice::Clear(Color color, bool clearColor, bool clearStencil) {
    if (!clearColor && !clearStencil) return;
    // The attachment has to exist before glClear, or there would be no stencil to set to zero.
    if (clearStencil && !boundTarget && ownScreen.framebuffer) EnsureScreenStencil();
    // Only the target's viewport: the letterbox bars stay as they are.
    const int box[4] = {targetViewport.x, targetViewport.y, targetViewport.width, targetViewport.height};
    SetScissor(box);
    GLbitfield bits = 0;
    if (clearColor) {
        SetColorWrites(true);
        glClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearStencil) {
        // With the mask open all eight bits are reset, so nested mask counts start again from 0.
        glStencilMask(0xFF);
        glClearStencil(0);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
}

// Clears the whole framebuffer, bars included, and decides whether the own screen keeps its
// stencil. A stencil unused since the last call is detached but not deleted, so one that is needed
// again costs no new storage.
void GraphicsDevice::ClearFramebuffer(Color color) {
    // A frame begins here: an own screen whose last frame needed no stencil draws this one without.
    if (ownScreen.stencilAttached && !ownScreen.stencilUsed) {
        glBindFramebuffer(GL_FRAMEBUFFER, ownScreen.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        ownScreen.stencilAttached = false;
    }
    // Clear and Draw set this again as soon as the new frame needs a stencil.
    ownScreen.stencilUsed = false;
    glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
    SetScissor(nullptr);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    SetColorWrites(true);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    BindTarget(boundTarget);
}

// Brings the GPU's copy up to the texture's current version and settings, and leaves the texture
// bound. New or resized textures get new storage, a suitable small change sends only its
// rectangle, and everything else is sent whole into the existing storage.
void GraphicsDevice::Upload(Texture2D& t, const RectInt* changed) {
    auto& gpu = t.gpu;
    // Handles from another device are forgotten, not deleted: here their numbers could belong to
    // something else.
    if (gpu.device != id) gpu = {};
    const bool fresh = gpu.handle == 0;
    // Only the changed rectangle needs to go when the GPU holds the version just before this one.
    const bool partial = changed && !fresh && gpu.version + 1 == t.version() && gpu.width == t.width() && gpu.height == t.height() &&
                         gpu.filter == t.filterMode && gpu.wrap == t.wrapMode && !t.released;
    if (fresh) {
        glGenTextures(1, &gpu.handle);
        gpu.device = id;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.handle);
    if (fresh || gpu.width != t.width() || gpu.height != t.height()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.PixelsToUpload().data());
        gpu.width = t.width();
        gpu.height = t.height();
        // Known from the very texels uploaded, so blending is left out only where it changes
        // nothing. Only on a texture's first upload: ones whose pixels change (paint, camera
        // feeds) are uploaded again and again, and keep blending rather than pay for a scan.
        gpu.opaque = AllOpaque(t.PixelsToUpload());
    } else if (partial) {
        // The rectangle is clipped to the texture, not shifted. With x = -5 and width 10 on a
        // texture 100 wide, x0 is 0 and x1 is 5, so five columns are sent.
        const int x0 = std::clamp(changed->x, 0, t.width()), y0 = std::clamp(changed->y, 0, t.height());
        const int x1 = std::clamp(changed->x + changed->width, x0, t.width()), y1 = std::clamp(changed->y + changed->height, y0, t.height());
        if (x1 > x0 && y1 > y0) {
            const Color32* first = t.PixelsToUpload().data() + static_cast<size_t>(y0) * static_cast<size_t>(t.width()) + static_cast<size_t>(x0);
            // Rows of the rectangle lie a full texture width apart in memory. The length goes back
            // to 0 afterwards, because other uploads expect tightly packed rows.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, t.width());
            glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, first);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
        // The new texels were not scanned. False is the cautious answer: blending stays on, which
        // draws opaque texels correctly too.
        gpu.opaque = false;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, t.PixelsToUpload().data());
        gpu.opaque = false;
    }
    if (fresh || gpu.filter != t.filterMode) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(t.filterMode));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(t.filterMode));
        gpu.filter = t.filterMode;
    }
    if (fresh || gpu.wrap != t.wrapMode) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(t.wrapMode));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(t.wrapMode));
        gpu.wrap = t.wrapMode;
    }
    // The version is recorded even when the clipped rectangle was empty, so the next small change
    // can still go as a rectangle.
    gpu.version = t.version();
    // This comes last because the uploads and the opacity scan above read those pixels.
    t.ReleaseRestorablePixels();
}

void GraphicsDevice::ReleaseTexture(Texture2D& t) {
    if (t.gpu.device == id && t.gpu.handle) glDeleteTextures(1, &t.gpu.handle);
    t.gpu = {};
}

// Binds a texture, uploading it first if its version, filter or wrap differs from the GPU's copy.
// Returns whether all its texels are known to be opaque, which Draw uses to leave out blending.
// Null binds the white texel and counts as opaque.
bool GraphicsDevice::Bind(const Texture2D* texture) {
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        return true;
    }
    // Drawing needs the latest pixels and settings; the texture stays logically const.
    auto& t = const_cast<Texture2D&>(*texture);
    const auto& gpu = t.gpu;
    if (gpu.device != id || gpu.handle == 0 || gpu.version != t.version() || gpu.filter != t.filterMode || gpu.wrap != t.wrapMode) {
        Upload(t);
    } else {
        glBindTexture(GL_TEXTURE_2D, gpu.handle);
    }
    return t.gpu.opaque;
}

// Sets colour writes and the stencil test for one command. Colour writes have their own record and
// are set before the early return, since Draw turns them back on at its end while the stencil
// record stays as it was.
void GraphicsDevice::ApplyStencil(const DrawState& s) {
    SetColorWrites(!ShapeOnly(s.stencil));
    // The reference value is ignored for None, because a disabled test never reads it.
    if (gl.stencilKnown && gl.stencil == s.stencil && (s.stencil == StencilOp::None || gl.stencilRef == s.ref)) return;
    // When the state is unknown the test is assumed to be on, so it is switched off explicitly.
    const bool wasOn = !gl.stencilKnown || gl.stencil != StencilOp::None;
    gl.stencilKnown = true;
    gl.stencil = s.stencil;
    gl.stencilRef = s.ref;
    if (s.stencil == StencilOp::None) {
        if (wasOn) glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    switch (s.stencil) {
        // GL compares the reference with the stored value in that order, so this passes where 1 <=
        // stencil, inside at least one mask shape. Outside passes only where the count is still 0.
        case StencilOp::Inside: glStencilFunc(GL_LEQUAL, 1, 0xFF); glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP); break;
        case StencilOp::Outside: glStencilFunc(GL_EQUAL, 0, 0xFF); glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP); break;
        // The third operation applies to fragments that pass, as depth testing is off. GL_INCR
        // stops at 255 and GL_DECR at 0, so a count never wraps round.
        case StencilOp::Add: glStencilFunc(GL_ALWAYS, 0, 0xFF); glStencilOp(GL_KEEP, GL_KEEP, GL_INCR); break;
        case StencilOp::Remove: glStencilFunc(GL_ALWAYS, 0, 0xFF); glStencilOp(GL_KEEP, GL_KEEP, GL_DECR); break;
        case StencilOp::Equal: glStencilFunc(GL_EQUAL, s.ref, 0xFF); glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP); break;
        // Only pixels already at the reference level change. With a reference of 1, a nested shape
        // raises 1 to 2 inside its parent and leaves 0 outside it.
        case StencilOp::AddIfEqual: glStencilFunc(GL_EQUAL, s.ref, 0xFF); glStencilOp(GL_KEEP, GL_KEEP, GL_INCR); break;
        case StencilOp::RemoveIfEqual: glStencilFunc(GL_EQUAL, s.ref, 0xFF); glStencilOp(GL_KEEP, GL_KEEP, GL_DECR); break;
        case StencilOp::None: break;
    }
}

void GraphicsDevice::UseProgram(const Program& p) {
    if (gl.program == p.handle) return;
    gl.program = p.handle;
    glUseProgram(p.handle);
}

void GraphicsDevice::SetBlend(bool on) {
    if (gl.blend == on) return;
    gl.blend = on;
    if (on) glEnable(GL_BLEND); else glDisable(GL_BLEND);
}

void GraphicsDevice::SetColorWrites(bool on) {
    if (gl.colorWrites == on) return;
    gl.colorWrites = on;
    glColorMask(on, on, on, on);
}

// Limits drawing and clearing to a box of x, y, width and height in framebuffer pixels, or lifts
// the limit for null. GL keeps the box while the test is off, so the recorded box stays valid and
// need not be sent again.
void GraphicsDevice::SetScissor(const int* box) {
    if (!box) {
        if (gl.scissor) glDisable(GL_SCISSOR_TEST);
        gl.scissor = false;
        return;
    }
    if (!gl.scissor) glEnable(GL_SCISSOR_TEST);
    gl.scissor = true;
    if (std::equal(box, box + 4, gl.scissorBox)) return;
    std::copy(box, box + 4, gl.scissorBox);
    glScissor(box[0], box[1], box[2], box[3]);
}

// Returns a vertex buffer holding the sink's vertices and uploads them only if no buffer has them
// yet. The sink's version is the only key, so a version must never stand for two different sets of
// vertices.
GraphicsDevice::VertexBuffer& GraphicsDevice::BufferFor(const QuadSink& sink) {
    ++draws;
    VertexBuffer* oldest = &vertexBuffers[0];
    for (VertexBuffer& vb : vertexBuffers) {
        if (vb.sinkVersion == sink.version()) {
            vb.lastUse = draws;
            return vb;
        }
        // Smaller `lastUse` means drawn longer ago, as `draws` grows by one with each call.
        if (vb.lastUse < oldest->lastUse) oldest = &vb;
    }
    // The least recently drawn buffer takes the sink, in place: storage is made anew only to grow,
    // so a steady frame allocates nothing in the driver.
    VertexBuffer& vb = *oldest;
    const size_t bytes = sink.vertices.size() * sizeof(SpriteVertex);
    glBindBuffer(GL_ARRAY_BUFFER, vb.buffer);
    if (bytes > vb.capacityBytes) {
        // Growth is by at least half: a buffer of 1000 bytes asked for 1100 becomes 1500. The
        // buffer keeps its name, so the attribute pointers stored in its vertex array remain
        // valid.
        vb.capacityBytes = std::max(bytes, vb.capacityBytes + vb.capacityBytes / 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vb.capacityBytes), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sink.vertices.data());
    vb.sinkVersion = sink.version();
    vb.lastUse = draws;
    return vb;
}

// Decodes the textures a sink is about to need on several threads, so that Bind finds them ready.
// Textures whose current version is already on the GPU are skipped. The threads make no GL calls,
// since the context belongs to the drawing thread.
void GraphicsDevice::DecodeAhead(const QuadSink& sink) {
#ifndef __EMSCRIPTEN__  // one thread in the browser: each texture decodes when it is bound
    std::vector<const Texture2D*> waiting;
    for (const DrawCommand& c : sink.commands) {
        const Texture2D* t = c.state.texture;
        if (!t || !t->DecodesWhenDrawn() || (t->gpu.device == id && t->gpu.handle && t->gpu.version == t->version())) continue;
        // Each texture is listed once; otherwise two threads could restore the same one at the
        // same time.
        if (std::find(waiting.begin(), waiting.end(), t) == waiting.end()) waiting.push_back(t);
    }
    // A single texture gains nothing from a helper thread and is left to be decoded when it is
    // bound.
    if (waiting.size() < 2) return;
    // Each texture decodes into its own pixels; the threads share nothing else.
    const size_t workers = std::min<size_t>(waiting.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to exactly one thread, so a slow texture holds up
        // only the thread that took it.
        for (size_t i = next++; i < waiting.size(); i = next++) waiting[i]->Restore();
    };
    std::vector<std::thread> helpers;
    // The calling thread is one of the workers. Five textures on four hardware threads give four
    // workers, of which three are started here.
    for (size_t w = 1; w < workers; ++w) helpers.emplace_back(work);
    work();
    // All helpers must end before this returns, because they use locals of this function and the
    // uploads need their results.
    for (std::thread& helper : helpers) helper.join();
#else
    (void)sink;
#endif
}

// Draws the sink's commands in order to the current target and returns the number of draw calls
// made. Textures are decoded first, then the stencil, indices, vertices and matrices are prepared,
// and only then does the loop run.
int GraphicsDevice::Draw(const QuadSink& sink, const Matrix4x4& viewProjection) {
    if (sink.commands.empty()) return 0;
    DecodeAhead(sink);
    const bool stencil = sink.UsesStencil();
    if (stencil && !boundTarget && ownScreen.framebuffer && !ownScreen.stencilAttached) {
        // Callers clear the stencil first (Clear); a stencil made here has nothing to keep.
        EnsureScreenStencil();
        SetScissor(nullptr);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    if (stencil && !boundTarget && ownScreen.framebuffer) ownScreen.stencilUsed = true;
    EnsureIndices(sink.quadCount());
    const VertexBuffer& vb = BufferFor(sink);
    if (gl.vertexArray != vb.vertexArray) {
        gl.vertexArray = vb.vertexArray;
        glBindVertexArray(vb.vertexArray);
    }
    // Uniforms belong to their program, so each of the three keeps its own matrix and is updated
    // only if that differs. Doing this up front lets the loop switch programs freely.
    for (Program* p : {&plain, &untinted, &cutoff}) {
        if (p->viewProjectionSet && std::memcmp(p->viewProjection.m, viewProjection.m, sizeof viewProjection.m) == 0) continue;
        UseProgram(*p);
        glUniformMatrix4fv(p->viewProjectionLocation, 1, GL_FALSE, viewProjection.m);
        p->viewProjection = viewProjection;
        p->viewProjectionSet = true;
    }
    glActiveTexture(GL_TEXTURE0);

    int calls = 0;
    // Starts as null so that the first command always binds its texture: uploads and other methods
    // may have changed the binding since the last draw.
    const DrawState* previous = nullptr;
    bool textureOpaque = false;
    for (const DrawCommand& c : sink.commands) {
        // With no quads the last vertex computed below would lie before the first. For firstQuad 3
        // and quadCount 2 the range is vertices 12 to 19, and the indices start at byte 3 * 6 * 4
        // = 72.
        if (c.quadCount == 0) continue;
        const DrawState& s = c.state;
        if (!previous || previous->texture != s.texture) textureOpaque = Bind(s.texture);
        ApplyStencil(s);
        // A negative cutoff means no alpha test. The cutoff program takes priority over the
        // untinted one, so masks with white colours still use it.
        const Program& program = s.alphaCutoff >= 0 ? cutoff : c.whiteColors ? untinted : plain;
        UseProgram(program);
        if (&program == &cutoff && s.alphaCutoff != cutoff.alphaCutoff) {
            cutoff.alphaCutoff = s.alphaCutoff;
            glUniform1f(cutoff.alphaCutoffLocation, s.alphaCutoff);
        }
        // Opaque texels under opaque vertex colours replace what is below exactly as blending would.
        SetBlend(!(textureOpaque && c.opaqueColors && !ShapeOnly(s.stencil)));
        // Only a negative width means no scissor; a width of 0 gives an empty box that hides
        // everything.
        if (s.scissor.width < 0) {
            SetScissor(nullptr);
        } else {
            // The box is rounded outwards so that partly covered pixels are kept. With x = 10.4
            // and width 5.2 it runs from 10 to 16, six pixels wide, and is then moved by the
            // viewport's origin.
            const int x0 = static_cast<int>(std::floor(s.scissor.x)), y0 = static_cast<int>(std::floor(s.scissor.y));
            const int x1 = static_cast<int>(std::ceil(s.scissor.x + s.scissor.width));
            const int y1 = static_cast<int>(std::ceil(s.scissor.y + s.scissor.height));
            const int box[4] = {targetViewport.x + x0, targetViewport.y + y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            SetScissor(box);
        }
        previous = &s;
        // The vertex range spares the driver a scan of the indices for it.
        glDrawRangeElements(GL_TRIANGLES, c.firstQuad * 4, (c.firstQuad + c.quadCount) * 4 - 1, static_cast<GLsizei>(c.quadCount * 6),
                            GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstQuad) * 6 * sizeof(uint32_t)));
        ++calls;
    }
    // Clears and the next draws expect writes to every colour channel; the rest is set as needed.
    SetColorWrites(true);
    return calls;
}

// Fills the bars around the screen's viewport with blurred colours from its nearest edge. It reads
// pixels already drawn, so it belongs after the frame's drawing. Sources lie inside the viewport
// and bars outside it, so no bar feeds another.
void GraphicsDevice::FillBarsFromEdges() {
    // How deep into the screen an edge is taken, and about how many colours along it survive the
    // blur (the mipmap level drawn has between EDGE_COLOURS and twice as many texels).
    constexpr int EDGE_DEPTH = 16;
    constexpr int EDGE_COLOURS = 12;
    // The copies are taken again every few frames only (a phone's GPU has better to do): the bars
    // lag the edge by at most that many frames, too short to see.
    constexpr uint64_t EDGE_REFRESH_FRAMES = 4;
    // Refreshes on counts 0, 4, 8 and so on. The count advances even when there turn out to be no
    // bars.
    const bool refresh = barFrames++ % EDGE_REFRESH_FRAMES == 0;
    const int screenRight = screen.x + screen.width, screenTop = screen.y + screen.height;
    const int depthX = std::min(EDGE_DEPTH, screen.width), depthY = std::min(EDGE_DEPTH, screen.height);
    struct Side {
        RectInt source;  // framebuffer pixels copied
        RectInt bar;     // framebuffer pixels filled
        bool alongY;     // the edge runs up the screen (a bar at the side)
    };
    // The order matters: side i owns edges[i] and vertices 4i to 4i + 3 of the bar buffer. Side
    // bars span only the screen's height, and the others only its width.
    const std::array<Side, 4> sides{{
        {{screen.x, screen.y, depthX, screen.height}, {0, screen.y, screen.x, screen.height}, true},
        {{screenRight - depthX, screen.y, depthX, screen.height}, {screenRight, screen.y, framebufferWidth - screenRight, screen.height}, true},
        {{screen.x, screen.y, screen.width, depthY}, {screen.x, 0, screen.width, screen.y}, false},
        {{screen.x, screenTop - depthY, screen.width, depthY}, {screen.x, screenTop, screen.width, framebufferHeight - screenTop}, false},
    }};
    if (std::none_of(sides.begin(), sides.end(), [](const Side& s) { return s.bar.width > 0 && s.bar.height > 0; })) return;

    // Made on first need, with room for four quads. Colour is left out, as the untinted program
    // does not read it.
    if (!barVertexArray) {
        glGenVertexArrays(1, &barVertexArray);
        glBindVertexArray(barVertexArray);
        glGenBuffers(1, &barBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, barBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(4 * 4 * sizeof(SpriteVertex)), nullptr, GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        constexpr GLsizei stride = sizeof(SpriteVertex);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    // Through the device's own state, which draws after this rely on.
    SetScissor(nullptr);
    glDisable(GL_STENCIL_TEST);
    // The test was switched off behind the record's back, so the next ApplyStencil must set
    // everything again.
    gl.stencilKnown = false;
    SetBlend(false);
    SetColorWrites(true);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(barVertexArray);
    gl.vertexArray = barVertexArray;
    glBindBuffer(GL_ARRAY_BUFFER, barBuffer);
    UseProgram(untinted);
    const Matrix4x4 pixels = Matrix4x4::Ortho(0, static_cast<float>(framebufferWidth), 0, static_cast<float>(framebufferHeight), -1, 1);
    glUniformMatrix4fv(untinted.viewProjectionLocation, 1, GL_FALSE, pixels.m);
    // The pixel matrix is stored as this program's current one, so the next Draw sees the
    // difference and restores its own.
    untinted.viewProjection = pixels;
    untinted.viewProjectionSet = true;
    for (size_t i = 0; i < sides.size(); ++i) {
        const Side& side = sides[i];
        if (side.bar.width <= 0 || side.bar.height <= 0) continue;
        EdgeCopy& edge = edges[i];
        const int w = side.source.width, h = side.source.height;
        if (!edge.texture) glGenTextures(1, &edge.texture);
        glBindTexture(GL_TEXTURE_2D, edge.texture);
        const bool resized = edge.width != w || edge.height != h;
        if (resized) {
            // RGB: a framebuffer with or without alpha may be copied into it.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            edge.width = w;
            edge.height = h;
        }
        // A resized copy has no contents yet, so it is filled at once, whatever the refresh count
        // says.
        if (refresh || resized) {
            // Mipmaps are generated from the base level, so it has to return to 0 before the new
            // copy is taken.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, side.source.x, side.source.y, w, h);
            // Each mipmap level averages the one below: the level drawn is the edge's colours, blurred.
            glGenerateMipmap(GL_TEXTURE_2D);
            // For an edge 720 long, 720 >> 5 = 22 is still enough but 720 >> 6 = 11 is not, so
            // level 5 with 22 texels is drawn. Edges shorter than 24 stay at level 0.
            int level = 0;
            while ((std::max(w, h) >> (level + 1)) >= EDGE_COLOURS) ++level;
            // The filter uses no mipmaps, so sampling reads just the base level; moving it selects
            // the blurred copy.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
        }
        // The edge's colours run along the bar; across it they stay as at the screen's edge.
        const float x0 = static_cast<float>(side.bar.x), y0 = static_cast<float>(side.bar.y);
        const float x1 = static_cast<float>(side.bar.x + side.bar.width), y1 = static_cast<float>(side.bar.y + side.bar.height);
        const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        SpriteVertex quad[4] = {};
        for (int k = 0; k < 4; ++k) {
            quad[k].x = corners[k].x;
            quad[k].y = corners[k].y;
            // Corners run bottom left, bottom right, top right, top left. Up a side bar the first
            // two are 0 and the last two 1; along a bottom or top bar the left pair, 0 and 3, is
            // 0.
            const float along = side.alongY ? (k < 2 ? 0.0f : 1.0f) : (k == 0 || k == 3 ? 0.0f : 1.0f);
            quad[k].u = side.alongY ? 0.5f : along;
            quad[k].v = side.alongY ? along : 0.5f;
        }
        // Quad i of the shared index buffer names vertices 4i to 4i + 3.
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(i * sizeof quad), sizeof quad, quad);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, reinterpret_cast<void*>(i * 6 * sizeof(uint32_t)));
    }
    SetBlend(true);
    BindTarget(boundTarget);
}

// Copies a rectangle of RenderTexture::active, or of the screen when that is null, into `dest`.
// Coordinates count from the bottom left of the viewport, so the bars cannot be read. A rectangle
// that reaches outside is refused and logged, and `dest` stays untouched.
bool GraphicsDevice::ReadPixels(int x, int y, int w, int h, Color32* dest, int destStride, int destX, int destY) {
    RenderTexture* source = RenderTexture::active;
    RenderTexture* restore = boundTarget;
    int originX = screen.x, originY = screen.y, limitW = screen.width, limitH = screen.height;
    if (source) {
        // A target that was never drawn to may have no framebuffer yet.
        EnsureTarget(*source);
        glBindFramebuffer(GL_FRAMEBUFFER, source->framebuffer);
        originX = originY = 0;
        limitW = source->width();
        limitH = source->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
    }
    if (x < 0 || y < 0 || x + w > limitW || y + h > limitH) {
        LogError("ReadPixels: ({}, {}, {}x{}) lies outside the {}x{} target", x, y, w, h, limitW, limitH);
        BindTarget(restore);
        return false;
    }
    // The stride counts texels, not bytes. With a stride of 64, destX 3 and destY 2, the first
    // texel lands at index 131, and each row follows 64 texels after the last.
    glPixelStorei(GL_PACK_ROW_LENGTH, destStride);
    glReadPixels(originX + x, originY + y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, dest + static_cast<size_t>(destY) * destStride + destX);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    BindTarget(restore);
    return glGetError() == GL_NO_ERROR;
}

// Blocks until the GPU has completed all commands issued so far.
void GraphicsDevice::Finish() { glFinish(); }

}  // namespace engine
