#pragma once
// The fuzzer's input read as a stream of choices: past its end every byte reads 0.
#include <cstddef>
#include <cstdint>
#include <cstring>

struct FuzzBytes {
    const std::uint8_t* data;
    std::size_t left;
    std::uint8_t next() {
        if (left == 0) return 0;
        --left;
        return *data++;
    }
    double number() {
        double value = 0;
        std::uint8_t raw[sizeof value] = {};
        for (std::uint8_t& b : raw) b = next();
        std::memcpy(&value, raw, sizeof value);
        return value;
    }
};
