// vork-tones DIR: writes the program's own short sound effects (16-bit mono
// PCM .wav) into DIR/sndothr (pick clock warnings) and DIR/sndrand (random
// sounds after a pick). Made from sine tones, so nothing is borrowed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

struct Note
{
    double frequency; // 0 is a rest
    double seconds;
};

// How a note sounds: a plain tone for the clock's warnings, which must be
// heard over a room; a softer, bell-like tone with an overtone and a decay
// for the sounds after a pick.
enum class Timbre
{
    Tone,
    Bell
};

void put32(std::ofstream& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put16(std::ofstream& out, std::uint16_t v)
{
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>((v >> 8) & 0xff));
}

bool writeWave(const std::filesystem::path& path, const std::vector<Note>& notes, Timbre timbre)
{
    std::vector<std::int16_t> samples;
    for (const Note& note : notes) {
        const auto count = static_cast<std::size_t>(note.seconds * kRate);
        for (std::size_t i = 0; i < count; ++i) {
            // Short fades at both ends keep the tones free of clicks.
            const double t = static_cast<double>(i) / kRate;
            const double fade = std::min({1.0, t / 0.01, (note.seconds - t) / 0.01});
            double value = 0.0;
            if (note.frequency > 0) {
                const double phase = 2 * std::numbers::pi * note.frequency * t;
                if (timbre == Timbre::Bell)
                    value =
                        (0.75 * std::sin(phase) + 0.2 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase)) *
                        std::exp(-3.0 * t / note.seconds);
                else
                    value = std::sin(phase);
            }
            samples.push_back(static_cast<std::int16_t>(value * fade * 0.6 * 32767));
        }
    }
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (std::int16_t s : samples)
        put16(out, static_cast<std::uint16_t>(s));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: vork-tones DIR\n";
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir / "sndothr");
    std::filesystem::create_directories(dir / "sndrand");
    struct Sound
    {
        std::string name;
        Timbre timbre;
        std::vector<Note> notes;
    };
    const std::vector<Sound> sounds{
        {"sndothr/beep.wav", Timbre::Tone, {{880, 0.15}}},
        {"sndothr/doublebeep.wav", Timbre::Tone, {{880, 0.12}, {0, 0.08}, {880, 0.12}}},
        {"sndothr/warning.wav", Timbre::Tone, {{660, 0.2}, {0, 0.05}, {660, 0.2}, {0, 0.05}, {660, 0.2}}},
        {"sndothr/timeup.wav", Timbre::Tone, {{440, 0.25}, {349, 0.25}, {262, 0.5}}},
        {"sndothr/tick.wav", Timbre::Tone, {{1760, 0.04}}},
        {"sndrand/chime.wav", Timbre::Bell, {{1047, 0.2}, {1319, 0.2}, {1568, 0.45}}},
        {"sndrand/fanfare.wav", Timbre::Bell, {{523, 0.14}, {659, 0.14}, {784, 0.14}, {1047, 0.5}}},
        {"sndrand/bounce.wav", Timbre::Bell, {{392, 0.12}, {523, 0.12}, {392, 0.12}, {523, 0.3}}},
        {"sndrand/whistle.wav", Timbre::Bell, {{784, 0.18}, {1175, 0.5}}},
        {"sndrand/touchdown.wav",
         Timbre::Bell,
         {{392, 0.12}, {523, 0.12}, {659, 0.12}, {784, 0.25}, {659, 0.12}, {784, 0.55}}},
        {"sndrand/ontheboard.wav", Timbre::Bell, {{659, 0.16}, {523, 0.16}, {587, 0.16}, {392, 0.5}}},
    };
    for (const Sound& sound : sounds) {
        if (!writeWave(dir / sound.name, sound.notes, sound.timbre)) {
            std::cerr << "error: cannot write " << (dir / sound.name) << "\n";
            return 1;
        }
    }
    return 0;
}
