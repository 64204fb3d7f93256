/*
 * Issues and checks player tokens signed with HMAC-SHA256 under a key loaded from a private file.
 * FromKeyFile makes the key on first use and then reads it back, so new and existing keys take the
 * same path into the object. Issue signs the id and expiry as one text; Read recomputes that
 * signature before it believes either part, and Verify adds the expiry check. A signer holds no
 * state but its key, so a token can be checked without any record of its issue.
 */
#include "server/TokenSigner.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/ParseNumber.h"

namespace {

// Each byte gives two digits, high half first: 0xa7 becomes "a7".
std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        out[2 * i] = DIGITS[data[i] >> 4];
        out[2 * i + 1] = DIGITS[data[i] & 0xf];
    }
    return out;
}

std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool CreateKeyFile(const std::string& path, std::string& error) {
    std::vector<unsigned char> bytes(TokenSigner::KEY_BYTES);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        error = "no random bytes for a new key";
        return false;
    }
    // O_EXCL makes the open fail if a file has appeared since the caller looked, so an existing
    // key is never overwritten. That matters because a new key would invalidate every token signed
    // with the old one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = SystemError("cannot create key file", path);
        return false;
    }
    // A short write counts as failure, and fsync puts the key on disk before any token is signed
    // with it.
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // A partial file left behind would be refused for its length at the next start, so it is
    // removed and a later start can try again.
    if (!written) {
        error = SystemError("cannot write key file", path);
        ::unlink(path.c_str());
    }
    // OPENSSL_cleanse is used because a plain memset on a buffer about to be freed may be
    // optimised away.
    OPENSSL_cleanse(bytes.data(), bytes.size());
    return written;
}

}  // namespace

std::optional<TokenSigner> TokenSigner::FromKeyFile(const std::string& path, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A missing file is created, and on success control falls through to the read below. Any
        // other stat failure skips creation and has no message yet, which is what the empty check
        // fills in; error must therefore come in empty.
        if (errno != ENOENT || !CreateKeyFile(path, error)) {
            if (error.empty()) error = SystemError("cannot read key file", path);
            return std::nullopt;
        }
    } else if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        // Any group or other permission bit is enough: 0640 leaves 040 under the mask and is
        // refused, 0600 leaves nothing.
        error = "key file " + path + " may be read by others; run: chmod 600 " + path;
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError("cannot read key file", path);
        return std::nullopt;
    }
    std::string key(KEY_BYTES, '\0');
    const ssize_t got = ::read(fd, key.data(), key.size());
    ::close(fd);
    if (got != static_cast<ssize_t>(KEY_BYTES)) {
        error = "key file " + path + " does not hold a " + std::to_string(KEY_BYTES) +
                "-byte key; move it away to make a new one";
        return std::nullopt;
    }
    return TokenSigner(std::move(key));
}

std::string TokenSigner::RandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    // An empty string means the random generator failed, so callers must check for it before using
    // the result as an id.
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) return {};
    return Hex(raw.data(), raw.size());
}

std::string TokenSigner::Mac(std::string_view message) const {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), out, &size);
    return Hex(out, size);
}

std::string TokenSigner::Issue(const std::string& playerId, long long expiresAt) const {
    // For player p1 and expiry 1000 the signed body is "p1.1000", followed by a dot and 64 hex
    // digits. The id must not contain a dot, because Read ends it at the first one.
    const std::string body = playerId + "." + std::to_string(expiresAt);
    return body + "." + Mac(body);
}

std::optional<TokenSigner::Claims> TokenSigner::Read(std::string_view token, std::string& why) const {
    const auto dot = token.rfind('.');
    const auto first = token.find('.');
    // The last dot separates the signature and the first one ends the id. If they are the same
    // there is only one dot, so a part is missing.
    if (dot == std::string_view::npos || first == dot) {
        why = "token is malformed";
        return std::nullopt;
    }
    const std::string_view body = token.substr(0, dot);
    const std::string expected = Mac(body);
    const std::string_view given = token.substr(dot + 1);
    // The sizes are compared first because CRYPTO_memcmp reads the same length from both sides.
    // Its time does not depend on where the bytes differ, so it does not reveal how much of a
    // guess was right.
    if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0) {
        why = "token signature is wrong";
        return std::nullopt;
    }
    long long expiresAt = 0;
    const std::string_view expiry = body.substr(first + 1);
    if (!eng::ParseNumber(expiry, expiresAt)) {
        why = "token is malformed";
        return std::nullopt;
    }
    return Claims{std::string(body.substr(0, first)), expiresAt};
}

std::optional<std::string> TokenSigner::Verify(std::string_view token, long long now, std::string& why) const {
    std::optional<Claims> claims = Read(token, why);
    if (!claims) return std::nullopt;
    // The expiry second itself is already too late: a token for 1000 passes at 999 and fails at
    // 1000.
    if (claims->expiresAt <= now) {
        why = "token has expired";
        return std::nullopt;
    }
    return std::move(claims->player);
}
