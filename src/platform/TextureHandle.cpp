#include "platform/TextureHandle.h"

#include <SDL2/SDL.h>
#include <algorithm>

namespace korvel {

namespace detail {

void RuntimeTextureSet::Forget(RuntimeTexture* texture) {
    live.erase(std::remove(live.begin(), live.end(), texture), live.end());
}

void RuntimeTextureSet::FreeAll() {
    for (RuntimeTexture* t : live) {
        if (t->texture) SDL_DestroyTexture(t->texture);
        t->texture = nullptr;
        t->pixels.reset();
    }
    live.clear();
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
    return state && (state->texture || state->pixels);
}

int TextureHandle::Width() const {
    return Valid() ? state->width : 0;
}

int TextureHandle::Height() const {
    return Valid() ? state->height : 0;
}

SDL_Texture* TextureHandle::Native() const {
    return Valid() ? state->texture : nullptr;
}

void TextureHandle::Release() {
    if (!state) return;
    if (auto owner = state->owner.lock()) {
        if (state->texture) SDL_DestroyTexture(state->texture);
        owner->Forget(state.get());
    }
    state.reset();
}

} // namespace korvel
