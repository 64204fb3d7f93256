// SDL_mixer, loaded on the first call into it rather than when the program starts. The window's
// sound device opens only after its first frame shows, and the library with the decoders it pulls
// in (fluidsynth, modplug, FLAC, mpg123 and theirs: about 3 ms of loading) need not hold that frame
// up. Each function here forwards to the library's own; without the library the device cannot
// open, SDL's error says why, and the game runs silently.
#include <SDL_mixer.h>
#include <dlfcn.h>

namespace {

constexpr const char* LIBRARY = "libSDL2_mixer-2.0.so.0";

void* Library() {
    static void* const handle = [] {
        void* opened = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!opened) SDL_SetError("cannot load %s: %s", LIBRARY, dlerror());
        return opened;
    }();
    return handle;
}

// The library's own function of this name and type; null when the library or the name is missing.
template <class Function>
Function* Real(const char* name) {
    void* library = Library();
    return library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
}

}  // namespace

extern "C" {

int Mix_Init(int flags) {
    static const auto real = Real<decltype(Mix_Init)>("Mix_Init");
    return real ? real(flags) : 0;
}

void Mix_Quit(void) {
    static const auto real = Real<decltype(Mix_Quit)>("Mix_Quit");
    if (real) real();
}

int Mix_OpenAudioDevice(int frequency, Uint16 format, int channels, int chunksize, const char* device,
                        int allowed_changes) {
    static const auto real = Real<decltype(Mix_OpenAudioDevice)>("Mix_OpenAudioDevice");
    return real ? real(frequency, format, channels, chunksize, device, allowed_changes) : -1;
}

int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    static const auto real = Real<decltype(Mix_QuerySpec)>("Mix_QuerySpec");
    return real ? real(frequency, format, channels) : 0;
}

int Mix_AllocateChannels(int numchans) {
    static const auto real = Real<decltype(Mix_AllocateChannels)>("Mix_AllocateChannels");
    return real ? real(numchans) : 0;
}

Mix_Chunk* Mix_LoadWAV(const char* file) {
    static const auto real = Real<decltype(Mix_LoadWAV)>("Mix_LoadWAV");
    return real ? real(file) : nullptr;
}

Mix_Chunk* Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) {
    static const auto real = Real<decltype(Mix_QuickLoad_RAW)>("Mix_QuickLoad_RAW");
    return real ? real(mem, len) : nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
    static const auto real = Real<decltype(Mix_FreeChunk)>("Mix_FreeChunk");
    if (real) real(chunk);
}

void Mix_SetPostMix(void(SDLCALL* mix_func)(void* udata, Uint8* stream, int len), void* arg) {
    static const auto real = Real<decltype(Mix_SetPostMix)>("Mix_SetPostMix");
    if (real) real(mix_func, arg);
}

int Mix_ReserveChannels(int num) {
    static const auto real = Real<decltype(Mix_ReserveChannels)>("Mix_ReserveChannels");
    return real ? real(num) : 0;
}

int Mix_GroupChannels(int from, int to, int tag) {
    static const auto real = Real<decltype(Mix_GroupChannels)>("Mix_GroupChannels");
    return real ? real(from, to, tag) : 0;
}

int Mix_GroupAvailable(int tag) {
    static const auto real = Real<decltype(Mix_GroupAvailable)>("Mix_GroupAvailable");
    return real ? real(tag) : -1;
}

int Mix_GroupOldest(int tag) {
    static const auto real = Real<decltype(Mix_GroupOldest)>("Mix_GroupOldest");
    return real ? real(tag) : -1;
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    static const auto real = Real<decltype(Mix_PlayChannel)>("Mix_PlayChannel");
    return real ? real(channel, chunk, loops) : -1;
}

int Mix_Volume(int channel, int volume) {
    static const auto real = Real<decltype(Mix_Volume)>("Mix_Volume");
    return real ? real(channel, volume) : 0;
}

int Mix_HaltChannel(int channel) {
    static const auto real = Real<decltype(Mix_HaltChannel)>("Mix_HaltChannel");
    return real ? real(channel) : 0;
}

void Mix_Pause(int channel) {
    static const auto real = Real<decltype(Mix_Pause)>("Mix_Pause");
    if (real) real(channel);
}

void Mix_Resume(int channel) {
    static const auto real = Real<decltype(Mix_Resume)>("Mix_Resume");
    if (real) real(channel);
}

int Mix_Paused(int channel) {
    static const auto real = Real<decltype(Mix_Paused)>("Mix_Paused");
    return real ? real(channel) : 0;
}

int Mix_Playing(int channel) {
    static const auto real = Real<decltype(Mix_Playing)>("Mix_Playing");
    return real ? real(channel) : 0;
}

void Mix_CloseAudio(void) {
    static const auto real = Real<decltype(Mix_CloseAudio)>("Mix_CloseAudio");
    if (real) real();
}

}  // extern "C"
