/*
 * Keeps the cheque preferences in a fixed-layout record on disk and in one state shared by the
 * whole program. Opening fills that state from the file, or from defaults which it also writes
 * when there is no file; saving replaces the file first and the state only afterwards. Texts are
 * cut or padded to their record widths on both paths, so memory and disk hold the same form.
 */
#include "PreferenciasCheque.h"
#include "core/Caminhos.h"
#include "core/TextoWindows.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace banco {

namespace {

// "Normal" at width 10 gains four spaces; a longer text loses its end.
QString NoTamanho(const QString& texto, int tamanho) {
    return texto.left(tamanho).leftJustified(tamanho, u' ');
}

// The widths are bytes: a text goes in Windows-1252, where every letter is one byte ("Maiúsculas"
// fills its 10), so every version reads the record alike. Only a text with characters Windows-1252
// lacks ("Łódź") goes in UTF-8, when it fits, rather than lose them; the reading takes both.
void PoeTexto(QByteArray& r, int inicio, int tamanho, const QString& texto) {
    const QString cortado = NoTamanho(texto, tamanho);
    QByteArray b = comum::ParaWindows1252(cortado);
    // Converting back and comparing shows whether a character was lost on the way.
    if (comum::DeWindows1252(b) != cortado) {
        QString semBrancos = cortado;
        // The padding would count against the width: "Łódź" takes 7 bytes in UTF-8 and fits in 10,
        // but padded to 10 characters it would take 13.
        while (semBrancos.endsWith(u' '))
            semBrancos.chop(1);
        if (const QByteArray utf8 = semBrancos.toUtf8(); utf8.size() <= tamanho) b = utf8;
    }
    // Exactly tamanho bytes must replace tamanho bytes, or every later field would shift.
    b = b.left(tamanho).leftJustified(tamanho, ' ');
    r.replace(inicio, tamanho, b);
}

// True is stored as -1, both bytes FF, and the byte order is the same on any machine. The caller
// must leave two bytes free from inicio on.
void PoeLogico(QByteArray& r, int inicio, bool v) {
    const qint16 n = v ? -1 : 0;
    qToLittleEndian<qint16>(n, r.data() + inicio);
}

} // namespace

PreferenciasCheque NoTamanhoDoRegistro(const PreferenciasCheque& p) {
    PreferenciasCheque r = p;
    r.CidadeEmissao = NoTamanho(p.CidadeEmissao, 40);
    r.EstiloExtenso = NoTamanho(p.EstiloExtenso, 10);
    r.Complemento1 = NoTamanho(p.Complemento1, 1);
    r.Complemento2 = NoTamanho(p.Complemento2, 1);
    return r;
}

PreferenciasCheque PreferenciasPadrao(const QString& CidadeEmpresa) {
    PreferenciasCheque p;
    const QString cidade = CidadeEmpresa.trimmed();
    p.CidadeEmissao = cidade.isEmpty() ? QStringLiteral("Cidadópolis") : cidade;
    p.EstiloExtenso = QStringLiteral("Normal");
    p.SimboloMoeda = true;
    p.Complemento1 = QStringLiteral("=");
    p.Complemento2 = QStringLiteral("x");
    p.RemoverFila = true;
    return NoTamanhoDoRegistro(p);
}

// The offsets are the file format and must agree with LeRegistroPreferencias. Texts start at 0,
// 40, 52 and 53, the two-byte flags at 50 and 54, so the last field ends at byte 56.
QByteArray RegistroPreferencias(const PreferenciasCheque& p) {
    QByteArray r(TamanhoRegistroPreferencias, ' ');
    PoeTexto(r, 0, 40, p.CidadeEmissao);
    PoeTexto(r, 40, 10, p.EstiloExtenso);
    PoeLogico(r, 50, p.SimboloMoeda);
    PoeTexto(r, 52, 1, p.Complemento1);
    PoeTexto(r, 53, 1, p.Complemento2);
    PoeLogico(r, 54, p.RemoverFila);
    return r;
}

// Starts from the defaults and replaces only fields wholly present. A file of 52 bytes supplies
// city, style and currency symbol, while both complements and RemoverFila keep their defaults.
PreferenciasCheque LeRegistroPreferencias(const QByteArray& bytes, const QString& CidadeEmpresa) {
    PreferenciasCheque p = PreferenciasPadrao(CidadeEmpresa);
    auto texto = [&](int inicio, int tamanho, QString& campo) {
        if (bytes.size() >= inicio + tamanho) campo = comum::DeTexto(bytes.mid(inicio, tamanho));
    };
    auto logico = [&](int inicio, bool& campo) {
        // Any value but zero reads as true, not only the -1 that PoeLogico writes.
        if (bytes.size() >= inicio + 2) campo = qFromLittleEndian<qint16>(bytes.constData() + inicio) != 0;
    };
    texto(0, 40, p.CidadeEmissao);
    texto(40, 10, p.EstiloExtenso);
    logico(50, p.SimboloMoeda);
    texto(52, 1, p.Complemento1);
    texto(53, 1, p.Complemento2);
    logico(54, p.RemoverFila);
    // Text stored as UTF-8 decodes to fewer characters than bytes, so the widths are restored
    // here.
    return NoTamanhoDoRegistro(p);
}

QString ArquivoPreferencias(const QString& pastaDados) {
    return comum::ResolveCaminho(pastaDados, QStringLiteral("Dados\\DadosCheque.dad"));
}

EstadoPreferencias& preferenciasCheque() {
    static EstadoPreferencias e;
    return e;
}

// A false result still leaves usable preferences: the defaults are in the state and carregadas is
// set, so the caller may report the error and go on.
bool AbrirPreferencias(const QString& pastaDados, const QString& CidadeEmpresa, QString* erro) {
    EstadoPreferencias& e = preferenciasCheque();
    const QString arquivo = ArquivoPreferencias(pastaDados);
    bool ok = true;
    if (QFileInfo::exists(arquivo)) {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly)) {
            e.registro = LeRegistroPreferencias(f.read(TamanhoRegistroPreferencias), CidadeEmpresa);
        } else {
            ok = false;
            if (erro) *erro = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString());
            e.registro = PreferenciasPadrao(CidadeEmpresa);
        }
    } else {
        e.registro = PreferenciasPadrao(CidadeEmpresa);
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(RegistroPreferencias(e.registro)) != TamanhoRegistroPreferencias) {
            ok = false;
            // The message is built before close and remove, which can reset the file's error.
            if (erro) *erro = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo, f.errorString());
            f.close();
            // A partly written file left behind would be read as a record at the next opening.
            f.remove();
        }
    }
    e.carregadas = true;
    return ok;
}

bool GravarPreferencias(const QString& pastaDados, const PreferenciasCheque& p, QString* erro) {
    const QString arquivo = ArquivoPreferencias(pastaDados);
    const PreferenciasCheque registro = NoTamanhoDoRegistro(p);
    // The replacement below renames over the file, which would pass over a file made read-only.
    const QFileInfo info(arquivo);
    constexpr QFileDevice::Permissions escrita =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Refuses if either test fails: isWritable asks about the current user, the mask whether any
    // write permission is set at all.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & escrita))) {
        if (erro)
            *erro = QStringLiteral("O arquivo %1 é somente leitura; as preferências não foram gravadas.").arg(arquivo);
        return false;
    }
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure at any of
    // these steps leaves the earlier preferences on disk.
    if (!f.open(QIODevice::WriteOnly) || f.write(RegistroPreferencias(registro)) != TamanhoRegistroPreferencias ||
        !f.commit()) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    // Reached only after the commit, so the state never holds preferences that this save failed to
    // write.
    preferenciasCheque().registro = registro;
    preferenciasCheque().carregadas = true;
    return true;
}

} // namespace banco
