#include "ExclusaoConcorrente.h"
#include <QSqlQuery>
#include <QThread>

namespace comum::teste {

DoisEscritores::Comando ComandoExclusaoConcorrente(const ExclusaoConcorrente& c) {
    return [c](BancoDados& b, const Execucao& e) {
        const qint64 codigo = c.primeiro(b);
        if (codigo == 0) return;
        if (e.escritor == 0) {
            QThread::msleep(static_cast<unsigned long>(c.pausaMs / 4));
            c.exclui(b, codigo);
            return;
        }
        const auto grava = c.edita(b, codigo, e.etiqueta);
        QThread::msleep(static_cast<unsigned long>(c.pausaMs));
        const Desfecho d = grava(b);
        b.executa(QStringLiteral("INSERT INTO ResultadoEdicao (Etiqueta, Codigo, Desfecho) VALUES (?, ?, ?)"),
                  {e.etiqueta, codigo, QString(QChar::fromLatin1(static_cast<char>(d)))});
    };
}

void PreparaExclusaoConcorrente(BancoDados& banco) {
    banco.executa(QStringLiteral("CREATE TABLE ResultadoEdicao (Etiqueta TEXT, Codigo INTEGER, Desfecho TEXT)"));
}

QString ConfereExclusaoConcorrente(BancoDados& banco, const QString& existe) {
    int excluidos = 0;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Etiqueta, Codigo, Desfecho FROM ResultadoEdicao"));
    while (q.next()) {
        const QString etiqueta = q.value(0).toString();
        const qint64 codigo = q.value(1).toLongLong();
        const QString d = q.value(2).toString();
        if (d == QLatin1String("A"))
            return QStringLiteral("%1: documento %2 excluído, mas a gravação disse \"alterado\"")
                .arg(etiqueta)
                .arg(codigo);
        if (d == QLatin1String("E")) {
            ++excluidos;
            if (banco.valor(existe, {codigo}).isValid())
                return QStringLiteral("%1: documento %2 dado como excluído, mas existe").arg(etiqueta).arg(codigo);
        }
    }
    if (excluidos == 0) return QStringLiteral("nenhuma gravação encontrou o documento excluído");
    return {};
}

} // namespace comum::teste
