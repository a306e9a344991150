// The messages on their way from the master controller to the instance's
// editor: (index, value) pairs in the order they were sent. Hosts deliver
// chunks and parameter updates on threads of their own, some from the audio
// thread, while the editor lives on the main thread; so any thread may send,
// and only the GUI object's timer on the main thread takes them.
//
// Sending never waits, locks or allocates: a bounded ring whose cells carry
// a sequence number (a cell is free for the sender whose position it shows,
// and full for the taker once it shows the position after that). When the
// ring is full the message is lost and the loss is remembered, so that the
// taker can have the editor read the whole state again.
#pragma once

#include <atomic>
#include <cstdint>

class KLV_AAX_EditorMessages {
public:
    static constexpr uint64_t kCapacity = 64;

    KLV_AAX_EditorMessages()
    {
        for (uint64_t i = 0; i < kCapacity; ++i)
            cells[i].sequence.store(i, std::memory_order_relaxed);
    }
    KLV_AAX_EditorMessages(const KLV_AAX_EditorMessages&) = delete;
    KLV_AAX_EditorMessages& operator=(const KLV_AAX_EditorMessages&) = delete;

    // Any thread. False when the ring is full: the message is dropped.
    bool send(int32_t index, double value)
    {
        uint64_t position = nextSend.load(std::memory_order_relaxed);
        for (;;) {
            Cell& cell = cells[position % kCapacity];
            const uint64_t sequence = cell.sequence.load(std::memory_order_acquire);
            if (sequence == position) {
                if (nextSend.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                    cell.index = index;
                    cell.value = value;
                    cell.sequence.store(position + 1, std::memory_order_release);
                    return true;
                }
            } else if (sequence < position) {
                // The taker has not yet emptied the cell of the last round.
                lost.store(true, std::memory_order_release);
                return false;
            } else {
                position = nextSend.load(std::memory_order_relaxed);
            }
        }
    }

    // The one taking thread: the oldest message, or false when none is waiting.
    bool take(int32_t& index, double& value)
    {
        Cell& cell = cells[nextTake % kCapacity];
        if (cell.sequence.load(std::memory_order_acquire) != nextTake + 1)
            return false;
        index = cell.index;
        value = cell.value;
        cell.sequence.store(nextTake + kCapacity, std::memory_order_release);
        ++nextTake;
        return true;
    }

    // True once after a message was dropped.
    bool takeLoss() { return lost.exchange(false, std::memory_order_acquire); }

    // The taking thread: forgets whatever waits.
    void discard()
    {
        int32_t index;
        double value;
        while (take(index, value)) {
        }
        takeLoss();
    }

private:
    struct Cell {
        std::atomic<uint64_t> sequence;
        int32_t index = 0;
        double value = 0.0;
    };

    Cell cells[kCapacity];
    std::atomic<uint64_t> nextSend{0};
    uint64_t nextTake = 0;  // the taking thread's alone
    std::atomic<bool> lost{false};
};
