#include "Caminhos.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace comum {

namespace {

QString comBarras(QString caminho) {
    return caminho.replace(u'\\', u'/');
}

bool temCuringa(const QString& nome) {
    return nome.contains(u'*') || nome.contains(u'?');
}

// The entry of 'pasta' named 'nome' without regard to case; the written name when none matches.
QString procuraNaPasta(const QString& pasta, const QString& nome, bool* achou) {
    const QString base = pasta.isEmpty() ? QStringLiteral(".") : pasta;
    if (QFileInfo::exists(base.endsWith(u'/') ? base + nome : base + u'/' + nome)) {
        *achou = true;
        return nome;
    }
    QStringList entradas =
        QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& e : entradas) {
        if (QString::compare(e, nome, Qt::CaseInsensitive) == 0) {
            *achou = true;
            return e;
        }
    }
    *achou = false;
    return nome;
}

} // namespace

QString ResolveCaminho(const QString& pasta, const QString& relativo) {
    const QString rel = comBarras(relativo);
    QString caminho;
    if (rel.startsWith(u'/') || pasta.isEmpty())
        caminho = rel;
    else
        caminho = PastaComBarra(pasta) + rel;
    const bool absoluto = caminho.startsWith(u'/');
    const bool barraFinal = caminho.endsWith(u'/') && caminho.size() > 1;
    const QStringList partes = caminho.split(u'/', Qt::SkipEmptyParts);

    QString resultado = absoluto ? QStringLiteral("/") : QString();
    bool procurando = true;
    for (const QString& parte : partes) {
        if (parte == u".") continue;
        QString nome = parte;
        if (procurando && parte != u".." && !temCuringa(parte)) {
            bool achou = false;
            nome = procuraNaPasta(resultado, parte, &achou);
            // Below a missing folder nothing can be found; the rest keeps its spelling.
            procurando = achou;
        }
        if (!resultado.isEmpty() && !resultado.endsWith(u'/')) resultado += u'/';
        resultado += nome;
    }
    if (barraFinal && !resultado.endsWith(u'/')) resultado += u'/';
    return resultado;
}

QString PastaComBarra(const QString& pasta) {
    if (pasta.isEmpty()) return QString();
    QString r = comBarras(pasta);
    if (!r.endsWith(u'/')) r += u'/';
    return r;
}

bool ArquivoExiste(const QString& caminho) {
    if (caminho.trimmed().isEmpty()) return false;
    const QString resolvido = ResolveCaminho(QString(), caminho);
    const QFileInfo info(resolvido);
    const QString nome = info.fileName();
    // A normal file: not a folder, not hidden, not a device or other special file.
    auto normal = [](const QFileInfo& f) { return f.isFile() && !f.fileName().startsWith(u'.'); };
    if (!temCuringa(nome)) return normal(info);
    const QDir pasta = info.dir();
    // Name filters match without regard to case, as the suite's names do.
    const QFileInfoList lista = pasta.entryInfoList(QStringList{nome}, QDir::Files, QDir::NoSort);
    for (const QFileInfo& f : lista)
        if (normal(f)) return true;
    return false;
}

} // namespace comum
