/*
 * Moves audio between one vector per channel and WAV files through libsndfile, which wants the
 * channels interleaved. Both directions pass through a temporary vector in which channel c of a
 * frame lies at frame * channels + c.
 */
#include "WavFile.h"

#include <sndfile.h>

#include <vector>

bool writeWavFile(const std::string& path, const AudioBuffer& buffer, std::string& error)
{
    SF_INFO info{};
    info.samplerate = static_cast<int>(buffer.sampleRate);
    info.channels = buffer.numChannels();
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        // No handle exists after a failed open; with null, libsndfile tells the error of that
        // open.
        error = sf_strerror(nullptr);
        return false;
    }
    // The length comes from channel 0, so the other channels must be at least as long.
    std::vector<float> interleaved(static_cast<std::size_t>(buffer.numFrames()) * buffer.numChannels());
    for (int frame = 0; frame < buffer.numFrames(); ++frame) {
        for (int c = 0; c < buffer.numChannels(); ++c)
            interleaved[static_cast<std::size_t>(frame) * buffer.numChannels() + c] = buffer.channels[c][frame];
    }
    const sf_count_t written = sf_writef_float(file, interleaved.data(), buffer.numFrames());
    const bool complete = written == buffer.numFrames();
    if (!complete)
        error = sf_strerror(file);
    // The file is closed after a short write too, but a close error is reported only when the
    // write was complete, so the first message stays.
    if (sf_close(file) != 0 && complete) {
        error = "could not close the file";
        return false;
    }
    return complete;
}

bool readWavFile(const std::string& path, AudioBuffer& buffer, std::string& error)
{
    // libsndfile wants the format zeroed before reading and fills the struct from the file's
    // header.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = sf_strerror(nullptr);
        return false;
    }
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    if (read != info.frames) {
        error = "the file ends before its stated length";
        return false;
    }
    // The caller's buffer is first touched here, so a failed read leaves it as it was.
    buffer.sampleRate = info.samplerate;
    buffer.channels.assign(info.channels, std::vector<float>(static_cast<std::size_t>(info.frames)));
    for (sf_count_t frame = 0; frame < info.frames; ++frame) {
        for (int c = 0; c < info.channels; ++c)
            buffer.channels[c][frame] = interleaved[static_cast<std::size_t>(frame) * info.channels + c];
    }
    return true;
}
