#pragma once
// A failing disk for a test, undone when the object goes:
//   LimiteDeArquivo: no file of this process may grow past a size, so write() fails with EFBIG
//                    as on a full disk (SIGXFSZ ignored meanwhile);
//   Imutavel:        chattr +i on a file, which even root cannot write (root ignores the mode).
#include <QProcess>
#include <QString>
#include <csignal>
#include <sys/resource.h>

namespace comum::teste {

class LimiteDeArquivo {
public:
    explicit LimiteDeArquivo(qint64 bytes) {
        getrlimit(RLIMIT_FSIZE, &antes_);
        sinalAntes_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = antes_;
        r.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteDeArquivo() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, sinalAntes_);
    }
    LimiteDeArquivo(const LimiteDeArquivo&) = delete;
    LimiteDeArquivo& operator=(const LimiteDeArquivo&) = delete;

private:
    rlimit antes_{};
    void (*sinalAntes_)(int) = nullptr;
};

class Imutavel {
public:
    // ok() is false where the file system or the user cannot set the flag: skip the test then.
    explicit Imutavel(const QString& arquivo) : arquivo_(arquivo) {
        ok_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), arquivo_}) == 0;
    }
    ~Imutavel() {
        if (ok_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), arquivo_});
    }
    Imutavel(const Imutavel&) = delete;
    Imutavel& operator=(const Imutavel&) = delete;
    bool ok() const { return ok_; }

private:
    QString arquivo_;
    bool ok_ = false;
};

} // namespace comum::teste
