#pragma once
// A scoped hook on the engine's statements for a long job on the window's thread.
#include <functional>

namespace comum {

// While one lives, the statements of every connection this thread opens call continua every
// thousand or so engine steps; a false answer interrupts the statement running (it fails with an
// ErroBanco, its transaction undone) and every later one until the object goes. A long job on the
// window's thread keeps its progress box alive through it. The innermost one answers.
class AcompanhaMotor {
public:
    explicit AcompanhaMotor(std::function<bool()> continua);
    ~AcompanhaMotor();
    AcompanhaMotor(const AcompanhaMotor&) = delete;
    AcompanhaMotor& operator=(const AcompanhaMotor&) = delete;
    bool interrompido() const { return interrompido_; }
    // For a wait of this thread on other threads' work: asks the innermost job (true without one);
    // false once it was interrupted.
    static bool continuaAtual();
    // True while the innermost job of this thread has been interrupted: a failure then is the
    // cancel, never a fault of the file.
    static bool interrompidoAtual();

private:
    friend int ProgressoDoMotor(void*);
    std::function<bool()> continua_;
    AcompanhaMotor* anterior_;
    bool interrompido_ = false;
};

} // namespace comum
