#pragma once
// Sets (or clears) an environment variable for one scope and puts the old value back after.
#include <cstdlib>
#include <optional>
#include <string>

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) saved = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(saved ? saved->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const char* value) const {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    const char* name;
    std::optional<std::string> saved;
};
