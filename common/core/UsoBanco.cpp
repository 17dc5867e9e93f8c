#include "UsoBanco.h"
#include "Caminhos.h"
#include "Servicos.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comum {

namespace {

// The process's shared lock: its descriptor and the lock file it is on.
int fdCompartilhado = -1;
QString arquivoCompartilhado;
// The exclusive use this process holds: operations nest (the repair dialog's compaction runs inside
// its own use), and only the outermost lets go.
int profundidadeExclusiva = 0;
QString arquivoExclusivo;

// One byte at the start is the whole lock: every program locks the same range. The byte after it
// serialises the start-ups' recovery of a missing file.
int trava(int fd, short tipo, off_t byte = 0, bool espera = false) {
    struct flock f {};
    f.l_type = tipo;
    f.l_whence = SEEK_SET;
    f.l_start = byte;
    f.l_len = 1;
    int r;
    do
        r = ::fcntl(fd, espera ? F_OFD_SETLKW : F_OFD_SETLK, &f);
    while (r != 0 && espera && errno == EINTR);
    return r == 0 ? 0 : errno;
}

bool ocupado(int erro) {
    return erro == EAGAIN || erro == EACCES;
}

int abre(const QString& arquivo, bool escrita) {
    const QByteArray nome = QFile::encodeName(arquivo);
    // readable and writable by every user of a shared folder
    int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && !escrita) fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    // only a plain file is a lock file
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

QString canonico(const QString& arquivo) {
    const QString c = QFileInfo(arquivo).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(arquivo).absoluteFilePath() : c;
}

} // namespace

QString ArquivoUso(const QString& caminhoBanco) {
    return ResolveCaminho(QFileInfo(caminhoBanco).absolutePath(), QStringLiteral("Empresa.uso"));
}

ResultadoUso TomaUsoBanco(const QString& caminhoBanco) {
    LiberaUsoBanco();
    const QString arquivo = ArquivoUso(caminhoBanco);
    const int fd = abre(arquivo, false);
    if (fd < 0) return ResultadoUso::SemArquivo;
    const int erro = trava(fd, F_RDLCK);
    if (erro != 0) {
        ::close(fd);
        // a file system without locks is a folder where nobody can hold one
        return ocupado(erro) ? ResultadoUso::EmManutencao : ResultadoUso::SemArquivo;
    }
    fdCompartilhado = fd;
    arquivoCompartilhado = canonico(arquivo);
    return ResultadoUso::Obtido;
}

void LiberaUsoBanco() {
    if (fdCompartilhado >= 0) ::close(fdCompartilhado);
    fdCompartilhado = -1;
    arquivoCompartilhado.clear();
}

bool TemUsoBanco() {
    return fdCompartilhado >= 0;
}

UsoExclusivo::UsoExclusivo(const QString& caminhoBanco) {
    const QString arquivo = ArquivoUso(caminhoBanco);
    if (profundidadeExclusiva > 0 && QFileInfo::exists(arquivo) && canonico(arquivo) == arquivoExclusivo) {
        ++profundidadeExclusiva;
        aninhado_ = true;
        resultado_ = ResultadoUso::Obtido;
        return;
    }
    const auto obtem = [&](ResultadoUso r) {
        resultado_ = r;
        if (r != ResultadoUso::Obtido) return;
        profundidadeExclusiva = 1;
        arquivoExclusivo = canonico(arquivo);
    };
    if (fdCompartilhado >= 0 && QFileInfo::exists(arquivo) && canonico(arquivo) == arquivoCompartilhado) {
        const int erro = trava(fdCompartilhado, F_WRLCK);
        if (erro == 0) {
            elevado_ = true;
            obtem(ResultadoUso::Obtido);
        } else {
            // a descriptor opened for reading only (a read-only lock file) cannot be raised
            resultado_ = ocupado(erro) ? ResultadoUso::EmUso : ResultadoUso::SemArquivo;
        }
        return;
    }
    const int fd = abre(arquivo, true);
    if (fd < 0) return;
    const int erro = trava(fd, F_WRLCK);
    if (erro != 0) {
        ::close(fd);
        resultado_ = ocupado(erro) ? ResultadoUso::EmUso : ResultadoUso::SemArquivo;
        return;
    }
    fd_ = fd;
    obtem(ResultadoUso::Obtido);
}

UsoExclusivo::~UsoExclusivo() {
    if (aninhado_) {
        --profundidadeExclusiva;
        return;
    }
    if (elevado_ || fd_ >= 0) {
        profundidadeExclusiva = 0;
        arquivoExclusivo.clear();
    }
    // lowering is one atomic step: no other program can slip in between
    if (elevado_ && fdCompartilhado >= 0) trava(fdCompartilhado, F_RDLCK);
    if (fd_ >= 0) ::close(fd_);
}

TravaRecuperacao::TravaRecuperacao(const QString& caminhoBanco) {
    const int fd = abre(ArquivoUso(caminhoBanco), true);
    if (fd < 0) return;
    if (trava(fd, F_WRLCK, 1, true) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

TravaRecuperacao::~TravaRecuperacao() {
    if (fd_ >= 0) ::close(fd_);
}

void MostraBancoEmManutencao() {
    MsgBox(QStringLiteral("O banco de dados está em manutenção.\rTente novamente quando a manutenção terminar."),
           vb::Information | vb::OKOnly, QStringLiteral("Banco de Dados em Manutenção"));
}

void MostraBancoEmUso() {
    MsgBox(QStringLiteral("O banco de dados está sendo usado por outro programa.\rFeche os programas do sistema em "
                          "todos os\rcomputadores e tente novamente."),
           vb::Information | vb::OKOnly, QStringLiteral("Banco de Dados em Uso"));
}

} // namespace comum
