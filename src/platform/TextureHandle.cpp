/*
 * Frees run-time textures from either end: a handle gives up its own, or the set frees all that
 * are live. A handle reaches the set through a weak pointer, so one that outlives it drops only
 * its own state. Release() leaves its pixel buffer with the set as a spare, for the next picture
 * of the same pixel count.
 */
#include "platform/TextureHandle.h"

#include "platform/RuntimeTexture.h"

#include <SDL2/SDL.h>
#include <algorithm>

namespace korvel {

namespace detail {

void RuntimeTextureSet::Forget(RuntimeTexture* texture) {
    live.erase(std::remove(live.begin(), live.end(), texture), live.end());
}

std::unique_ptr<uint32_t[]> RuntimeTextureSet::TakePixels(size_t count) {
    // The contents are left over or uninitialised, so whoever takes the buffer must write all of
    // it.
    if (spare && spareCount == count) {
        spareCount = 0;
        return std::move(spare);
    }
    return std::unique_ptr<uint32_t[]>(new uint32_t[count]);
}

void RuntimeTextureSet::FreeAll() {
    for (RuntimeTexture* t : live) {
        if (t->texture) SDL_DestroyTexture(t->texture);
        // Nulled, so a later Release() on the handle does not destroy it twice.
        t->texture = nullptr;
        t->pixels.reset();
    }
    live.clear();
    spare.reset();
    spareCount = 0;
}

} // namespace detail

TextureHandle::TextureHandle() = default;

TextureHandle::~TextureHandle() {
    Release();
}

TextureHandle::TextureHandle(TextureHandle&& other) noexcept : state(std::move(other.state)) {}

TextureHandle& TextureHandle::operator=(TextureHandle&& other) noexcept {
    if (this != &other) {
        Release();
        state = std::move(other.state);
    }
    return *this;
}

bool TextureHandle::Valid() const {
    return state && (state->texture || state->pixels || !state->source.empty());
}

int TextureHandle::Width() const {
    return Valid() ? state->width : 0;
}

int TextureHandle::Height() const {
    return Valid() ? state->height : 0;
}

uint64_t TextureHandle::Serial() const {
    return Valid() ? state->serial : 0;
}

void TextureHandle::Release() {
    if (!state) return;
    if (auto owner = state->owner.lock()) {
        if (state->texture) SDL_DestroyTexture(state->texture);
        if (state->pixels || state->partial) {
            owner->spare = state->pixels ? std::move(state->pixels) : std::move(state->partial);
            owner->spareCount = static_cast<size_t>(state->width) * state->height;
        }
        // Must come before the reset below: live holds raw pointers, which FreeAll() follows.
        owner->Forget(state.get());
    }
    state.reset();
}

} // namespace korvel
