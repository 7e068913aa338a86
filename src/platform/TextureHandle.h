#pragma once
// A texture made at run time (a captured still, a picture computed in code), owned by
// whoever holds the handle: it is freed when the handle is released, replaced or destroyed.
// The renderer that made it keeps count of the live ones; a handle that outlives its
// renderer holds nothing (the renderer frees every texture it made when it goes).

#include <cstdint>
#include <memory>

namespace korvel {

namespace detail {
struct RuntimeTexture;
struct RuntimeTextureSet;
} // namespace detail

class TextureHandle {
public:
    TextureHandle();
    ~TextureHandle();
    TextureHandle(TextureHandle&& other) noexcept;
    TextureHandle& operator=(TextureHandle&& other) noexcept;
    TextureHandle(const TextureHandle&) = delete;
    TextureHandle& operator=(const TextureHandle&) = delete;

    // Holds a live texture.
    bool Valid() const;
    explicit operator bool() const { return Valid(); }
    int Width() const;
    int Height() const;
    // Names the texture's pixels: never the same for two textures of a run; 0 when empty.
    uint64_t Serial() const;
    // Frees the texture now; the handle is empty afterwards.
    void Release();

private:
    friend class Renderer;
    friend class RendererNative;
    std::unique_ptr<detail::RuntimeTexture> state;
};

} // namespace korvel
