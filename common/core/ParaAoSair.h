#pragma once
// A helper thread that the scope running it stops and waits for on its way out, however it leaves.
#include <atomic>
#include <thread>

namespace comum {

class ParaAoSair {
public:
    ParaAoSair(std::thread& fio, std::atomic<bool>& para) : fio_(fio), para_(para) {}
    ~ParaAoSair() {
        para_ = true;
        if (fio_.joinable()) fio_.join();
    }
    ParaAoSair(const ParaAoSair&) = delete;
    ParaAoSair& operator=(const ParaAoSair&) = delete;

private:
    std::thread& fio_;
    std::atomic<bool>& para_;
};

} // namespace comum
