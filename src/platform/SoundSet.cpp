#include "platform/SoundSet.h"

#include "platform/Threads.h"

#include "platform/LogStream.h"

#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

constexpr double PI = 3.14159265358979;
constexpr double RATE = AudioOutput::SAMPLE_RATE;

struct Note {
    double start;     // seconds
    double length;    // seconds
    double freq;      // Hz
    double gain;      // 0..1
    double bright;    // share of the octave overtone (bell-like when higher)
    double glide = 0; // Hz per second
};

double NoteFreq(int semitonesFromA4) {
    // Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 Hz and 3 gives about 523
    // Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

AudioClip Render(const std::vector<Note>& notes) {
    double total = 0;
    for (const auto& n : notes)
        total = std::max(total, n.start + n.length);
    // The buffer reaches to the end of the latest note, so a gap stays silent and an empty list
    // still gives one zero sample.
    auto samples = std::make_shared<std::vector<float>>(static_cast<size_t>(total * RATE) + 1, 0.0f);
    for (const auto& n : notes) {
        auto first = static_cast<size_t>(n.start * RATE);
        auto count = static_cast<size_t>(n.length * RATE);
        double phase = 0;
        for (size_t i = 0; i < count && first + i < samples->size(); ++i) {
            double t = i / RATE;
            double freq = n.freq + n.glide * t;
            // Phase is accumulated step by step, so a gliding pitch bends without jumps. The click
            // tone starts near 1047 Hz and, at -900 Hz per second over 0.045 s, drops by about 40
            // Hz.
            phase += 2 * PI * freq / RATE;
            // Quick attack, exponential decay: a struck, soft tone.
            double attack = std::min(1.0, t / 0.004);
            // Scaled by the note's length, so every note has fallen to e^-5, under 1%, at its end;
            // the 10 ms release then takes the rest to zero without a click.
            double decay = std::exp(-5.0 * t / n.length);
            double release = std::min(1.0, (n.length - t) / 0.01);
            double wave =
                std::sin(phase) + n.bright * std::sin(2 * phase) + n.bright * 0.3 * std::sin(3 * phase);
            (*samples)[first + i] += static_cast<float>(wave * n.gain * attack * decay * release * 0.5);
        }
    }
    return samples;
}

std::vector<Note> Arpeggio(const std::vector<int>& semitones, double step, double length, double gain,
                           double bright) {
    // Notes start `step` apart whatever their length, so they overlap when length exceeds step:
    // four notes at 0.09 and 0.35 end at 0.27 + 0.35 = 0.62 s.
    std::vector<Note> notes;
    for (size_t i = 0; i < semitones.size(); ++i)
        notes.push_back({i * step, length, NoteFreq(semitones[i]), gain, bright});
    return notes;
}

} // namespace

const std::vector<std::string>& SoundSet::Tags() {
    // Each tag here needs a clip of the same name in the constructor, or Play warns and returns
    // false.
    static const std::vector<std::string> tags{"clickUI",   "select", "level_complete", "win",
                                               "get_medal", "trophy", "calendar_anim"};
    return tags;
}

SoundSet* SoundSet::Current() {
    return CurrentInstance<SoundSet>::Get();
}

SoundSet::~SoundSet() {
    Clips(); // the worker writes into this object: it must be done before the object goes
}

SoundSet::SoundSet(AudioOutput& output, bool onWorker) : output(output) {
    // Without a worker the clips are made one by one as Ready() is asked, or all at once by
    // the first call that needs one.
    if (onWorker && HAS_THREADS)
        worker = std::thread([this] {
            while (MakeNext()) {
            }
            ready = true;
        });
}

bool SoundSet::Ready() const {
    if (ready.load()) return true;
    if (worker.joinable()) return false;
    if (!MakeNext()) ready = true;
    return ready.load();
}

const std::map<std::string, AudioClip>& SoundSet::Clips() const {
    std::call_once(joined, [this] {
        if (worker.joinable()) worker.join();
        while (MakeNext()) {
        }
        ready = true;
    });
    return clips;
}

bool SoundSet::Has(const std::string& tag) const {
    const auto& tags = Tags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool SoundSet::MakeNext() const {
    using Maker = std::pair<const char*, AudioClip (*)()>;
    static const Maker makers[] = {
        // A short tick for every tap.
        {"clickUI", [] { return Render({{0, 0.045, NoteFreq(15), 0.55, 0.2, -900}}); }},
        // Two quick rising notes for a choice.
        {"select", [] { return Render({{0, 0.07, NoteFreq(10), 0.45, 0.3}, {0.05, 0.09, NoteFreq(15), 0.45, 0.3}}); }},
        // A major arpeggio for a solved board (C E G C).
        {"level_complete", [] { return Render(Arpeggio({3, 7, 10, 15}, 0.09, 0.35, 0.45, 0.35)); }},
        // A longer fanfare: arpeggio and a held chord.
        {"win",
         [] {
             auto notes = Arpeggio({3, 7, 10, 15, 19}, 0.1, 0.3, 0.4, 0.35);
             for (int s : {15, 19, 22})
                 notes.push_back({0.5, 0.8, NoteFreq(s), 0.3, 0.4});
             return Render(notes);
         }},
        // A bright chime for a medal.
        {"get_medal", [] { return Render({{0, 0.6, NoteFreq(22), 0.4, 0.7}, {0.08, 0.6, NoteFreq(27), 0.35, 0.7}}); }},
        // A bell chord that rings out for a cup.
        {"trophy",
         [] {
             return Render({{0, 1.2, NoteFreq(10), 0.3, 0.8},
                            {0.12, 1.1, NoteFreq(14), 0.3, 0.8},
                            {0.24, 1.0, NoteFreq(17), 0.3, 0.8},
                            {0.36, 1.0, NoteFreq(22), 0.3, 0.9}});
         }},
        // Soft page-turn ticks for the calendar.
        {"calendar_anim", [] { return Render(Arpeggio({12, 14, 16, 17, 19}, 0.05, 0.08, 0.3, 0.1)); }},
    };
    if (made >= std::size(makers)) return false;
    const Maker& next = makers[made++];
    clips[next.first] = next.second();
    return true;
}

AudioClip SoundSet::Clip(const std::string& tag) const {
    const auto& all = Clips();
    auto it = all.find(tag);
    return it == all.end() ? nullptr : it->second;
}

double SoundSet::Seconds(const std::string& tag) const {
    auto clip = Clip(tag);
    return clip ? static_cast<double>(clip->size()) / RATE : 0.0;
}

bool SoundSet::Play(const std::string& tag, float volume, float pitch) {
    auto clip = Clip(tag);
    if (!clip) {
        // Indexing the map creates a false entry on the first miss, so each unknown tag is logged
        // once.
        if (!reportedUnknown[tag]) {
            reportedUnknown[tag] = true;
            LogStream::Write(LogType::Warning, "Audio: no sound with the tag \"" + tag + "\"");
        }
        return false;
    }
    return output.Play(clip, volume, pitch) != 0;
}

} // namespace korvel
