/*
 * Makes a TempClip for each sound, starts it on the current sink if there is one, and hands it to
 * the shared TempClip::tempClips list. The sink and the clock are process-wide slots that every
 * call reads afresh, so replacing either affects the next sound.
 */
#include "sound/AudioHelper.h"

#include <cmath>

#include "platform/Engine.h"

namespace korvel {

namespace {
IAudioSink*& SinkSlot() {
    static IAudioSink* sink = nullptr;
    return sink;
}
std::function<double()>& ClockSlot() {
    static std::function<double()> clock;
    return clock;
}
} // namespace

IAudioSink::~IAudioSink() {
    // A sink that was already replaced leaves its successor in place.
    if (SinkSlot() == this) SinkSlot() = nullptr;
}

void AudioHelper::SetSink(IAudioSink* sink) {
    SinkSlot() = sink;
}
IAudioSink* AudioHelper::Sink() {
    return SinkSlot();
}
void AudioHelper::SetClock(std::function<double()> now) {
    ClockSlot() = std::move(now);
}
double AudioHelper::Now() {
    if (ClockSlot()) return ClockSlot()();
    Engine* engine = Engine::Current();
    return engine ? engine->UnscaledTime() : 0.0;
}

TempClip* AudioHelper::Play(ClipInfo& clipInfo) {
    return PlayClipAtPoint(clipInfo, {0, 0, 0}, clipInfo.GetVolume(), clipInfo.GetPitch(), false);
}

TempClip* AudioHelper::PlayClipAtPoint(ClipInfo& clipInfo, std::array<float, 3> position, float volume,
                                       float pitch, bool is3d) {
    // Stands before GetClip so that a refused sound does not use up a turn of the alternatives.
    // The negated test also rejects a NaN volume.
    if (pitch == 0 || !(volume > 0)) return nullptr;
    SoundClip clip = clipInfo.GetClip();
    if (!clip) return nullptr;

    auto emitter = std::make_unique<TempClip>();
    ++TempClip::index;
    emitter->name =
        "(" + std::to_string(TempClip::index) + ")One shot audio - " + clip.name + "-" + clipInfo.clipTag;
    emitter->clipInfo = clipInfo;
    emitter->clip = clip;
    emitter->position = position;
    emitter->spatialBlend = is3d ? 1.0f : 0.0f;
    emitter->volume = volume;
    emitter->pitch = pitch;
    emitter->loop = clipInfo.loop;
    emitter->startTime = Now();
    IAudioSink* sink = Sink();
    int rate = sink && sink->SampleRate() > 0 ? sink->SampleRate() : 44100;
    // In seconds: 22050 samples at rate 44100 and pitch -2 last 0.25.
    emitter->length = double(clip.samples->size()) / rate / std::fabs(pitch);
    if (sink) {
        emitter->sink = sink;
        emitter->voice = sink->Play(clip, volume, std::fabs(pitch), emitter->spatialBlend, emitter->loop);
    }
    TempClip::tempClips.push_back(std::move(emitter));
    // The list owns the emitter; the caller only borrows it.
    return TempClip::tempClips.back().get();
}

} // namespace korvel
