/*
 * Builds commands for the two-writer harness in which a record is read, held for a pause and then
 * saved while the other process deletes or alters it. Each command is a lambda with its own copy
 * of the callbacks; it stores the outcome of a save as one letter in ResultadoEdicao, the only
 * channel from the writer processes to the check. The Roda functions tie it together: harness
 * first, then fixture and outcome table, then both writers, and last the matching Confere function
 * over the table.
 */
#include "ExclusaoConcorrente.h"
#include "testing/Fixture.h"
#include <QSqlQuery>
#include <QThread>

namespace comum::teste {

Desfecho DesfechoDe(Conferencia c) {
    switch (c) {
    case Conferencia::Alterado:
        return Desfecho::Alterado;
    case Conferencia::Excluido:
        return Desfecho::Excluido;
    case Conferencia::Igual:
        break;
    }
    return Desfecho::Gravado;
}

DoisEscritores::Comando ComandoExclusaoConcorrente(const ExclusaoConcorrente& c) {
    return [c](BancoDados& b, const Execucao& e) {
        const qint64 codigo = c.primeiro(b);
        // Once no document is left, the remaining runs of the loop do nothing and count as
        // successful.
        if (codigo == 0) return;
        if (e.escritor == 0) {
            // A quarter of the pause, 10 ms of the default 40, so deletions tend to fall while
            // writer 1 is still holding a document.
            QThread::msleep(static_cast<unsigned long>(c.pausaMs / 4));
            c.exclui(b, codigo);
            return;
        }
        // The reading happens here, before the pause; the returned function carries what was read
        // and saves it afterwards.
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

// Stops at the first contradiction and returns it. Rows with "G" are not examined here.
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
    // Without one such meeting the run has shown nothing about saving a deleted document, so it
    // counts as a failure.
    if (excluidos == 0) return QStringLiteral("nenhuma gravação encontrou o documento excluído");
    return {};
}

DoisEscritores::Comando ComandoAlteracaoConcorrente(const AlteracaoConcorrente& c) {
    return [c](BancoDados& b, const Execucao& e) {
        const auto grava = c.edita(b, e.etiqueta);
        QThread::msleep(static_cast<unsigned long>(c.pausaMs));
        const Desfecho d = grava(b);
        // Both writers work on the same record, so the code column is just 0.
        b.executa(QStringLiteral("INSERT INTO ResultadoEdicao (Etiqueta, Codigo, Desfecho) VALUES (?, 0, ?)"),
                  {e.etiqueta, QString(QChar::fromLatin1(static_cast<char>(d)))});
    };
}

QString ConfereAlteracaoConcorrente(BancoDados& banco, qint64 contagem) {
    int gravadas = 0, recusadas = 0;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Etiqueta, Desfecho FROM ResultadoEdicao"));
    while (q.next()) {
        const QString d = q.value(1).toString();
        if (d == QLatin1String("E"))
            return QStringLiteral("%1: a gravação disse \"excluído\"").arg(q.value(0).toString());
        ++(d == QLatin1String("A") ? recusadas : gravadas);
    }
    // Compared directly, so the fixture must start the count at 0. If both writers read 3 and both
    // save 4, five saves are recorded against a count of 4.
    if (contagem != gravadas)
        return QStringLiteral("o registro conta %1 gravações, mas %2 foram gravadas").arg(contagem).arg(gravadas);
    if (gravadas < 2 || recusadas < 1)
        return QStringLiteral("%1 gravações e %2 recusas: as duas não se cruzaram").arg(gravadas).arg(recusadas);
    return {};
}

QString RodaAlteracaoConcorrente(const AlteracaoConcorrente& c, const std::function<void(BancoDados&)>& prepara,
                                 const QString& contagem) {
    DoisEscritores escritores(ComandoAlteracaoConcorrente(c));
    PastaDadosTeste dados;
    {
        // The block ends this connection's life before the writers start.
        auto b = dados.abre();
        prepara(*b);
        PreparaExclusaoConcorrente(*b);
    }
    return escritores.roda(dados.arquivoBanco(), [&](BancoDados& b, const QList<Execucao>&) {
        return ConfereAlteracaoConcorrente(b, b.valor(contagem).toLongLong());
    });
}

QString RodaExclusaoConcorrente(const ExclusaoConcorrente& c, const std::function<void(BancoDados&)>& prepara,
                                const QString& existe, const std::function<QString(BancoDados&)>& tambem) {
    DoisEscritores escritores(ComandoExclusaoConcorrente(c));
    PastaDadosTeste dados;
    {
        auto b = dados.abre();
        prepara(*b);
        PreparaExclusaoConcorrente(*b);
    }
    return escritores.roda(dados.arquivoBanco(), [&](BancoDados& b, const QList<Execucao>&) {
        const QString f = ConfereExclusaoConcorrente(b, existe);
        // The test's own check runs only when it was given and the first check found nothing.
        return f.isEmpty() && tambem ? tambem(b) : f;
    });
}

} // namespace comum::teste
