#pragma once
// Player tokens: "<player id>.<expiry, unix seconds>.<HMAC-SHA256 of both, hex>", signed with a
// key the server keeps in a file of its own. The key never leaves that file and this object.
#include <optional>
#include <string>
#include <string_view>

class TokenSigner {
public:
    static constexpr std::size_t KEY_BYTES = 32;

    // Reads the key file, or creates it with fresh random bytes and mode 0600 when it is missing.
    // A key file that others may read is refused: the fix is `chmod 600`.
    static std::optional<TokenSigner> FromKeyFile(const std::string& path, std::string& error);
    explicit TokenSigner(std::string key) : key(std::move(key)) {}

    struct Claims {
        std::string player;
        long long expiresAt = 0;
    };

    std::string Issue(const std::string& playerId, long long expiresAt) const;
    // What a well-formed, authentic token says, expired or not; otherwise why not.
    std::optional<Claims> Read(std::string_view token, std::string& why) const;
    // The player id of a well-formed, authentic token that has not expired; otherwise why not.
    std::optional<std::string> Verify(std::string_view token, long long now, std::string& why) const;

    // Random bytes as lower-case hex, for player ids.
    static std::string RandomHex(std::size_t bytes);

private:
    std::string Mac(std::string_view message) const;

    std::string key;
};
