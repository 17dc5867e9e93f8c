/*
 * Takes a one-byte, non-blocking lock on the database's lock file and holds it until encerra() or
 * destruction; any failure leaves fd_ at -1.
 */
#include "OutroPrograma.h"
#include "core/UsoBanco.h"
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace comum::teste {

OutroPrograma::OutroPrograma(const QString& caminhoBanco, bool exclusivo) {
    const int fd = ::open(QFile::encodeName(ArquivoUso(caminhoBanco)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    struct flock f {};
    f.l_type = exclusivo ? F_WRLCK : F_RDLCK;
    f.l_whence = SEEK_SET;
    f.l_start = 0;
    f.l_len = 1;
    // An OFD lock belongs to the open file description, so it conflicts even within one process.
    if (::fcntl(fd, F_OFD_SETLK, &f) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

OutroPrograma::~OutroPrograma() {
    encerra();
}

void OutroPrograma::encerra() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

} // namespace comum::teste
