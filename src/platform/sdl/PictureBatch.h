#pragma once
// Picture files decoded on worker threads, which start the moment the batch is made; the thread
// that draws takes each result as it is ready and makes the texture itself, as SDL wants. A batch
// started before the window exists decodes the first frame's pictures while SDL opens the display.
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class PictureBatch {
public:
    struct Decoded {
        SurfacePtr surface;
        std::string error;  // SDL keeps its error text per thread: it is read where the decode failed
    };

    // spareCores leaves that many of the process's cores to other work (a window opening), though
    // one worker always runs. With maxWaiting, a worker starts no further file while that many
    // decoded files wait to be taken: a level's worth of pictures is then never held twice over,
    // once decoded and once as textures. Unbounded suits a batch that runs while the taker is busy.
    static constexpr std::size_t UNBOUNDED = 0;
    explicit PictureBatch(std::vector<std::filesystem::path> files, unsigned spareCores = 0,
                          std::size_t maxWaiting = UNBOUNDED);
    // Stops the workers after the file each is on; what nobody took is freed.
    ~PictureBatch();
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;

    std::size_t Size() const { return slots.size(); }
    // Waits for the next finished file not taken yet: its place in the list and what came of it.
    // None once every file was taken.
    std::optional<std::pair<std::size_t, Decoded>> Next();
    // Waits for this file when the batch holds it and nobody took it yet; in a bounded batch one
    // that no worker has begun is left to the caller.
    std::optional<Decoded> Take(const std::filesystem::path& file);

    // On the calling thread.
    static Decoded DecodeFile(const std::filesystem::path& file);

private:
    struct Slot {
        std::filesystem::path file;
        std::optional<Decoded> result;
        bool taken = false;
    };
    void Work();
    void Hand(Slot& slot);  // marks it taken; under the lock

    std::vector<Slot> slots;
    std::size_t next = 0;     // the next file a worker picks up
    std::size_t left = 0;     // files not taken yet
    std::size_t waiting = 0;  // decoded and not taken yet
    std::size_t maxWaiting = UNBOUNDED;
    bool stopping = false;
    std::mutex mutex;
    std::condition_variable ready;
    std::condition_variable room;       // a decoded file was taken: a held-back worker may go on
    std::vector<std::jthread> workers;  // last: they stop before what they share goes
};

}  // namespace sdl
