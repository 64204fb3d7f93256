/*
 * Turns the catalogue's recipes into encoded sounds and painted pictures, sharing one index range
 * among several threads. SDL_image, the fonts, the recipe lists, the writer and the thumbnail
 * slots are prepared on the calling thread first. The workers then render, encode and pass results
 * to the writer if there is one. Finishing the asset folder and laying out the gallery wait until
 * all workers have ended, so a failed recipe prevents both.
 */
#include "Generator.h"

#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "AssetWriter.h"
#include "Catalogue.h"
#include "Gallery.h"
#include "Synth.h"
#include "TextPainter.h"
#include "UsableCores.h"
#include "VorbisFile.h"
#include "WavFile.h"

namespace {

// Runs job(i) for i in [0, count) on several threads; the first failure stops the rest and is rethrown.
template <class Job>
void Parallel(std::size_t count, int threads, Job job) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorMutex;
    auto worker = [&] {
        // The flag is looked at between jobs, so a job already running elsewhere still ends before
        // the failure is rethrown.
        for (std::size_t i = next++; i < count && !failed; i = next++) {
            try {
                job(i);
            } catch (...) {
                std::lock_guard lock(errorMutex);
                // Exchange lets a single thread store its exception; failures that arrive later
                // are dropped.
                if (!failed.exchange(true)) {
                    error = std::current_exception();
                }
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 4 threads means 3 in the pool.
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool) {
        t.join();
    }
    // Needs no lock, as the joins have ended every thread that could write it.
    if (error) {
        std::rethrow_exception(error);
    }
}

// Keeps the message but not the exception's own type.
std::runtime_error Failure(const std::string& path, const std::exception& e) {
    return std::runtime_error(path + ": " + e.what());
}

}  // namespace

Generator::Generator(Options o) : options(std::move(o)) {}

void Generator::Run() {
    const auto start = std::chrono::steady_clock::now();
    // Loading the PNG writer is not thread-safe; do it once before the workers start.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        throw std::runtime_error(std::string("SDL_image cannot write PNG: ") + IMG_GetError());
    }
    TextPainter text;
    text.CheckFonts();
    const std::vector<PictureRecipe> pictures = Catalogue::Pictures(text);
    const std::vector<SoundRecipe> sounds = Catalogue::Sounds();

    std::unique_ptr<AssetWriter> writer;
    if (options.out) {
        writer = std::make_unique<AssetWriter>(*options.out);
    }
    // Sized up front so each worker fills its own slot without locking, and the gallery keeps
    // catalogue order whichever picture finishes first.
    std::vector<Gallery::Entry> thumbs(options.gallery ? pictures.size() : 0);
    const int threads = options.threads > 0 ? options.threads : UsableCores();

    // Sounds take the low indices: with 3 sounds and 5 pictures, 0 to 2 are sounds and 3 is
    // pictures[0].
    Parallel(pictures.size() + sounds.size(), threads, [&](std::size_t i) {
        if (i < sounds.size()) {
            const SoundRecipe& sound = sounds[i];
            try {
                const std::vector<float> samples = sound.render();
                if (sound.streamed) {
                    // Encoding runs even without a writer, so a gallery-only run still reports
                    // sounds that fail to encode.
                    const std::vector<std::uint8_t> ogg = VorbisFile::EncodeHoldingPeak(samples, Synth::RATE);
                    if (writer) {
                        writer->WriteOgg(sound.path, ogg);
                    }
                } else {
                    const std::vector<std::uint8_t> wav = WavFile::Encode(WavFile::Quantize(samples), Synth::RATE);
                    if (writer) {
                        writer->WriteWav(sound.path, wav);
                    }
                }
            } catch (const std::exception& e) {
                throw Failure(sound.path, e);
            }
            return;
        }
        const PictureRecipe& picture = pictures[i - sounds.size()];
        try {
            const Surface surface = picture.paint();
            // Compared before writing, so a picture that breaks its declared size stops the run
            // instead of reaching the folder.
            if (surface.Width() != picture.width || surface.Height() != picture.height) {
                throw std::runtime_error("painted " + std::to_string(surface.Width()) + "x" +
                                         std::to_string(surface.Height()) + " instead of " +
                                         std::to_string(picture.width) + "x" + std::to_string(picture.height));
            }
            if (writer) {
                writer->WritePicture(picture.path, surface,
                                     picture.png ? AssetWriter::PictureFormat::Png : AssetWriter::PictureFormat::Qoi);
            }
            if (options.gallery) {
                thumbs[i - sounds.size()] = {picture.path, surface.Thumbnail(Gallery::THUMB, Gallery::THUMB)};
            }
        } catch (const std::exception& e) {
            throw Failure(picture.path, e);
        }
    });

    if (writer) {
        writer->Finish();
        std::printf("icerub-assetgen: %zu pictures and %zu sounds in %s\n", pictures.size(), sounds.size(),
                    options.out->c_str());
    }
    if (options.gallery) {
        for (const std::string& page : Gallery::Write(*options.gallery, thumbs, text)) {
            std::printf("icerub-assetgen: gallery page %s\n", page.c_str());
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("icerub-assetgen: done in %.1f s on %d threads\n", seconds, threads);
    IMG_Quit();
}
