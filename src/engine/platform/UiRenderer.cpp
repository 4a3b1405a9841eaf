/*
 * Uploads a finished draw list and issues it to OpenGL in list order, so later triangles cover
 * earlier ones. `init` builds one shader three ways and records the vertex layout; it must succeed
 * before `draw`. Each draw first refreshes the font textures whose revision changed, then sends
 * all vertices and indices at once, then walks the batches. Within a batch, neighbouring triangles
 * of one kind share a draw call. A GL context must be current for every call, the destructor
 * included.
 */
#include "engine/platform/UiRenderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/platform/Font.h"
#include "engine/platform/UiDraw.h"

namespace eng {

namespace {
// Maps top-left pixels to clip space with y flipped: in a 1280 x 720 window (0, 0) becomes (-1, 1)
// and (1280, 720) becomes (1, -1).
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aLocal;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vLocal;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vLocal = aLocal;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
// `init` supplies GLYPH and PICTURE as defines. For the corners, a box of half size (50, 20) with
// radius 8 has q = (8, -12) at local (50, 0), so d = 0 and alpha is halved right on the edge; half
// a pixel further in it is full.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vLocal;
out vec4 fragColor;
// Glyphs, pictures and plain boxes each have a program of their own: the software rasteriser
// runs both sides of a branch, so one program for all paid for two fetches and the corners on
// every pixel of the HUD.
#if GLYPH
uniform sampler2D uFont;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r); }
#else
#if PICTURE
uniform sampler2D uImage;
#endif
void main() {
#if PICTURE
    vec4 c = texture(uImage, vUv) * vColor;
#else
    vec4 c = vColor;
#endif
    float r = vShape.y;
    if (r > 0.0) {
        // Rounded box by its distance field: soft one-pixel edge.
        vec2 q = abs(vLocal) - (vShape.zw - vec2(r));
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = c;
}
#endif
)";
}  // namespace

UiRenderer::~UiRenderer() {
    // Deleting the name 0 is ignored by GL, so objects that were never created need no check.
    for (auto& p : pages_) glDeleteTextures(1, &p.texture);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init(std::string& error) {
    if (!programs_[kPlain].build(kVertex, kFragment, "#define GLYPH 0\n#define PICTURE 0\n", error)) return false;
    if (!programs_[kPicture].build(kVertex, kFragment, "#define GLYPH 0\n#define PICTURE 1\n", error)) return false;
    if (!programs_[kGlyph].build(kVertex, kFragment, "#define GLYPH 1\n#define PICTURE 0\n", error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers the index buffer binding, so `draw` gets it back by binding
    // `vao_`. It does not remember GL_ARRAY_BUFFER, which `draw` binds again before uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto attrib = [&](GLuint i, GLint n, std::size_t off) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(off));
    };
    // Locations and component counts must agree with the `layout` lines of `kVertex`; a change to
    // `UiVertex` needs both sides.
    attrib(0, 2, offsetof(UiVertex, pos));
    attrib(1, 2, offsetof(UiVertex, uv));
    attrib(2, 4, offsetof(UiVertex, color));
    attrib(3, 4, offsetof(UiVertex, shape));
    attrib(4, 2, offsetof(UiVertex, local));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::draw(const UiDrawList& list, const Font& font, TextureCache& pictures, int width, int height) {
    if (list.batches.empty() || width <= 0 || height <= 0) return;
    // Font pages grow as new sizes are baked: upload what changed.
    const auto& fp = font.pages();
    // Slot i mirrors font page i. The list only grows, so textures already made keep their place.
    if (pages_.size() < fp.size()) pages_.resize(fp.size());
    for (std::size_t i = 0; i < fp.size(); ++i) {
        Page& p = pages_[i];
        // The texture test comes first because a new slot starts at revision 0, which alone could
        // pass for up to date.
        if (p.texture && p.revision == fp[i].revision) continue;
        if (!p.texture) glGenTextures(1, &p.texture);
        glBindTexture(GL_TEXTURE_2D, p.texture);
        // Rows are tightly packed, one byte per pixel. Under GL's default alignment of 4 a row 5
        // wide would be read as 8 bytes and the glyphs would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fp[i].width, fp[i].height, 0, GL_RED, GL_UNSIGNED_BYTE, fp[i].alpha.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        p.revision = fp[i].revision;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha while the window's own alpha is left as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Uniforms belong to a program, so each one is given the screen size and its texture units: 0
    // for pictures, 1 for the font.
    for (GlProgram& p : programs_) {
        p.use();
        glUniform2f(p.uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
        glUniform1i(p.uniform("uImage"), 0);
        glUniform1i(p.uniform("uFont"), 1);
    }
    // Matches no kind, so the first run selects its program instead of relying on the one the loop
    // above left in use.
    int current = -1;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    for (const UiBatch& b : list.batches) {
        if (b.indexCount == 0) continue;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, pictures.get(b.image));
        glActiveTexture(GL_TEXTURE1);
        // A page number beyond the uploaded pages binds no texture instead of reading past the
        // list.
        glBindTexture(GL_TEXTURE_2D, b.fontPage < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(b.fontPage)].texture : 0);
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Scissor boxes count from the bottom left: in a window 720 high, a clip at y 100 with
            // height 40 starts at 580. Negative sizes become 0, since GL rejects them and would
            // keep the previous box.
            glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(static_cast<float>(height) - (b.clip.y + b.clip.h)),
                      static_cast<GLsizei>(b.clip.w > 0 ? b.clip.w : 0), static_cast<GLsizei>(b.clip.h > 0 ? b.clip.h : 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The batch in runs of triangles of one kind, in their order, each with its own program.
        const bool plain = b.image.empty() || b.image == "white";
        const auto kindAt = [&](std::size_t i) {
            // A triangle's first vertex decides for all three, and a glyph vertex wins over the
            // batch's picture.
            const std::uint32_t v = list.indices[i];
            const bool glyph = v < list.vertices.size() && list.vertices[v].shape.x > 0.5f;
            return glyph ? kGlyph : plain ? kPlain : kPicture;
        };
        // Added as size_t so the sum cannot wrap at 32 bits, and capped at the indices there are.
        const std::size_t end = std::min<std::size_t>(std::size_t{b.firstIndex} + b.indexCount, list.indices.size());
        for (std::size_t i = b.firstIndex; i < end;) {
            const int kind = kindAt(i);
            std::size_t j = i + 3;
            while (j < end && kindAt(j) == kind) j += 3;
            // The first step of 3 is taken unchecked, so a range that is not a multiple of three
            // could pass the end.
            j = std::min(j, end);
            // `current` carries over between batches, so a program is switched only when the kind
            // really changes.
            if (kind != current) programs_[current = kind].use();
            // The last argument is a byte offset into the index buffer: a run starting at index 6
            // begins at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(j - i), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(i) * sizeof(std::uint32_t)));
            i = j;
        }
    }
    // Left on, the last clip would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace eng
