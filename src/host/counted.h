// Objects on the host's heap, their reference counts, and the holder that owns one reference.
#pragma once

#include "host/globals.h"

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>

// Both are the host's heap. The first gives null when it fails; `heap` is null for the default one.
KORVEL_API void* KD_AllocateMemory(std::size_t size, void* heap) noexcept;
KORVEL_API void KD_ReleaseMemory(void* memory) noexcept;

class KORVEL_API KT_Object {
public:
    virtual ~KT_Object();

    // Gives null when it fails, so a new-expression must be tested.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* memory) noexcept;
};

class KORVEL_API KT_Counted : public KT_Object {
public:
    // A new object, and a copy too, has no references and a change id of its own.
    KT_Counted();
    KT_Counted(const KT_Counted& other);
    KT_Counted& operator=(const KT_Counted&) = delete;
    ~KT_Counted() override;

    // An unshared copy, or null when there can be none.
    virtual KT_Counted* clone() const = 0;

    std::atomic<int> reference_count{0};
    int change_id;
};

// Owns one reference to a counted object, or nothing.
template <typename Data>
class KT_Holder {
public:
    KT_Holder() = default;
    explicit KT_Holder(Data* data) : data_(data) {
        if (data_) ++data_->reference_count;
    }
    KT_Holder(const KT_Holder& other) : KT_Holder(other.data_) {}
    KT_Holder(KT_Holder&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}
    KT_Holder& operator=(KT_Holder other) noexcept {
        std::swap(data_, other.data_);
        return *this;
    }
    ~KT_Holder() {
        if (data_ && --data_->reference_count == 0) delete data_;
    }

    explicit operator bool() const { return data_ != nullptr; }
    Data* get() const { return data_; }
    const Data& operator*() const { return *data_; }
    const Data* operator->() const { return data_; }

    // Copy-on-write: the object, made this holder's own and marked as changed.
    Data& unique() {
        if (data_->reference_count < 2) {
            data_->change_id = ++KORVEL.change_counter;
        } else if (KT_Counted* copy = data_->clone()) {
            *this = KT_Holder(static_cast<Data*>(copy));
        } else {
            throw std::bad_alloc();
        }
        return *data_;
    }

private:
    Data* data_ = nullptr;
};
