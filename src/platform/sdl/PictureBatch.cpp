#include "platform/sdl/PictureBatch.h"

#include <SDL_image.h>
#include <sched.h>

#include <algorithm>
#include <system_error>

#include "platform/sdl/QoiDecoder.h"

namespace sdl {

namespace {

constexpr unsigned MIN_WORKERS = 2;
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;  // what SDL's renderers all take as is

// The cores this process may run on: a run pinned to two cores of a big machine gets two workers.
unsigned UsableCores() {
#ifndef __EMSCRIPTEN__  // the browser has no affinity; its one thread decodes on the taker
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace

PictureBatch::Decoded PictureBatch::DecodeFile(const std::filesystem::path& file) {
    Decoded decoded;
    if (file.extension() == ".qoi") {
        decoded.surface = QoiDecoder::DecodeFile(file, decoded.error);
    } else {
        decoded.surface.reset(IMG_Load(file.string().c_str()));
        if (!decoded.surface) decoded.error = IMG_GetError();
    }
    if (decoded.surface && decoded.surface->format->format != TEXTURE_FORMAT) {
        // In the renderers' own order a texture is made by copying: the conversion happens here,
        // on a worker, rather than on the thread that draws.
        SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.surface.get(), TEXTURE_FORMAT, 0));
        if (converted) decoded.surface = std::move(converted);
    }
    if (decoded.surface) return decoded;
    // The catalogue takes the manifest's word for what is there: say plainly when it was wrong.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        decoded.error = "the file is missing; the asset folder is incomplete, so build the assets again";
    }
    return decoded;
}

PictureBatch::PictureBatch(std::vector<std::filesystem::path> files, unsigned spareCores, std::size_t maxWaiting)
    : maxWaiting(maxWaiting) {
    // SDL_image sets its PNG decoder up on first use without a lock; workers must find it ready.
    IMG_Init(IMG_INIT_PNG);
    slots.reserve(files.size());
    for (std::filesystem::path& file : files) slots.push_back({std::move(file), std::nullopt, false});
    left = slots.size();
    const unsigned cores = UsableCores();
    const unsigned wanted =
        spareCores > 0 ? std::max(1u, cores - std::min(cores, spareCores)) : std::max(MIN_WORKERS, cores);
    const unsigned count = static_cast<unsigned>(std::min<std::size_t>(slots.size(), wanted));
    for (unsigned i = 0; i < count; ++i) {
        try {
            workers.emplace_back([this] {
                Work();
                SDL_TLSCleanup();  // SDL frees a thread's error text only for threads it started itself
            });
        } catch (const std::system_error&) {
            break;  // out of threads: the ones running, or the taker, do the rest
        }
    }
}

PictureBatch::~PictureBatch() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    room.notify_all();
    workers.clear();  // joins
}

void PictureBatch::Work() {
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(mutex);
            room.wait(lock, [this] { return stopping || maxWaiting == UNBOUNDED || waiting < maxWaiting; });
            while (next < slots.size() && slots[next].taken) ++next;  // left to a caller of Take
            if (stopping || next >= slots.size()) return;
            index = next++;
        }
        Decoded decoded = DecodeFile(slots[index].file);  // the slot's file is never written again
        const std::lock_guard lock(mutex);
        slots[index].result = std::move(decoded);
        ++waiting;
        ready.notify_all();
    }
}

void PictureBatch::Hand(Slot& slot) {
    slot.taken = true;
    --left;
    if (!slot.result) return;
    --waiting;
    room.notify_all();
}

std::optional<std::pair<std::size_t, PictureBatch::Decoded>> PictureBatch::Next() {
    std::unique_lock lock(mutex);
    if (left == 0) return std::nullopt;
    while (workers.empty() && next < slots.size() && slots[next].taken) ++next;
    if (workers.empty() && next < slots.size()) {
        // No worker could be started: decode here, one file per call.
        const std::size_t index = next++;
        lock.unlock();
        Decoded decoded = DecodeFile(slots[index].file);
        lock.lock();
        slots[index].result = std::move(decoded);
        ++waiting;
    }
    const auto finished = [this] {
        return std::find_if(slots.begin(), slots.end(), [](const Slot& s) { return s.result && !s.taken; });
    };
    ready.wait(lock, [&] { return finished() != slots.end(); });
    const auto slot = finished();
    Hand(*slot);
    return std::pair{static_cast<std::size_t>(slot - slots.begin()), std::move(*slot->result)};
}

std::optional<PictureBatch::Decoded> PictureBatch::Take(const std::filesystem::path& file) {
    std::unique_lock lock(mutex);
    const auto slot = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.file == file; });
    if (slot == slots.end() || slot->taken) return std::nullopt;
    const bool begun = static_cast<std::size_t>(slot - slots.begin()) < next;
    if (!slot->result && !begun && (workers.empty() || maxWaiting != UNBOUNDED)) {
        // No worker, or workers that may be held back by what waits: the caller decodes it, and
        // the batch forgets it.
        Hand(*slot);
        return std::nullopt;
    }
    ready.wait(lock, [&] { return slot->result.has_value(); });
    Hand(*slot);
    return std::move(*slot->result);
}

}  // namespace sdl
