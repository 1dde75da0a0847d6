#pragma once
// Results of worker processes as bytes: a writer and a reader of unsigned numbers, byte
// strings and lists of them, in a fixed little-endian layout, so that what a worker found
// reaches the tool exactly (names are 8-bit text of unknown encoding and travel unchanged).
// Every result of every command travels this way.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace spindrel {

class TWireWriter {
public:
    void U32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<char>((value >> shift) & 0xFFU));
        }
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void Bool(bool value) { U32(value ? 1 : 0); }
    void Str(std::string_view text) {
        U32(static_cast<std::uint32_t>(text.size()));
        bytes_.append(text);
    }
    void Strs(const std::vector<std::string>& texts) {
        U32(static_cast<std::uint32_t>(texts.size()));
        for (const std::string& text : texts) {
            Str(text);
        }
    }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Reads what a TWireWriter wrote. Throws std::runtime_error "Damaged worker result" when the
// bytes end early, so a torn message can never be read past its end.
class TWireReader {
public:
    explicit TWireReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint32_t U32() {
        Need(4);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + i]))
                     << (8 * i);
        }
        at_ += 4;
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    bool Bool() { return U32() != 0; }
    std::string Str() {
        const std::uint32_t size = U32();
        Need(size);
        std::string text(bytes_.substr(at_, size));
        at_ += size;
        return text;
    }
    // A damaged count cannot make this loop far: every string takes at least four bytes.
    std::vector<std::string> Strs() {
        const std::uint32_t count = U32();
        std::vector<std::string> texts;
        for (std::uint32_t i = 0; i < count; ++i) {
            texts.push_back(Str());
        }
        return texts;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    void Need(std::size_t count) const {
        if (bytes_.size() - at_ < count) {
            throw std::runtime_error("Damaged worker result");
        }
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace spindrel
