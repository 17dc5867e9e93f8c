#include "ExclusaoConcorrente.h"
#include "core/Transacao.h"
#include "testing/Fixture.h"
#include <QSet>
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

namespace {

QString Novo(const AlteracaoConcorrente& c, const QString& etiqueta) {
    return c.novo ? c.novo(etiqueta) : etiqueta;
}

} // namespace

std::function<QString(BancoDados&, qint64)> ValorDe(const QString& consulta) {
    return [consulta](BancoDados& b, qint64 codigo) { return b.valor(consulta, {codigo}).toString(); };
}

DoisEscritores::Comando ComandoAlteracaoConcorrente(const AlteracaoConcorrente& c) {
    return [c](BancoDados& b, const Execucao& e) {
        QString lida;
        std::function<Desfecho(BancoDados&)> grava;
        {
            // What the screen shows is read with its fingerprint, as one moment.
            LeituraUnica leitura(b);
            lida = c.valor(b, c.codigo);
            grava = c.edita(b, c.codigo, Novo(c, e.etiqueta));
        }
        QThread::msleep(static_cast<unsigned long>(c.pausaMs));
        const Desfecho d = grava(b);
        b.executa(QStringLiteral("INSERT INTO ResultadoAlteracao (Etiqueta, Lida, Desfecho) VALUES (?, ?, ?)"),
                  {e.etiqueta, lida, QString(QChar::fromLatin1(static_cast<char>(d)))});
    };
}

void PreparaAlteracaoConcorrente(BancoDados& banco) {
    banco.executa(QStringLiteral("CREATE TABLE ResultadoAlteracao (Etiqueta TEXT, Lida TEXT, Desfecho TEXT)"));
}

QString ConfereAlteracaoConcorrente(BancoDados& banco, const AlteracaoConcorrente& c, const QString& inicial) {
    QSet<QString> lidas, escritas;
    int recusas = 0;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Etiqueta, Lida, Desfecho FROM ResultadoAlteracao"));
    while (q.next()) {
        const QString escrita = Novo(c, q.value(0).toString());
        const QString lida = q.value(1).toString();
        const QString d = q.value(2).toString();
        if (d == QLatin1String("E")) return QStringLiteral("%1: dado como excluído, mas ninguém exclui").arg(escrita);
        if (d == QLatin1String("A")) {
            ++recusas;
            continue;
        }
        if (lidas.contains(lida))
            return QStringLiteral("duas gravações sobre a mesma leitura (%1): uma perdeu a outra").arg(lida);
        lidas.insert(lida);
        escritas.insert(escrita);
    }
    q.finish();
    for (const QString& lida : lidas)
        if (lida != inicial && !escritas.contains(lida))
            return QStringLiteral("uma gravação leu %1, que nenhuma gravação escreveu").arg(lida);
    const QString agora = c.valor(banco, c.codigo);
    if (!escritas.contains(agora)) return QStringLiteral("o registro guarda %1, de uma gravação recusada").arg(agora);
    if (lidas.contains(agora)) return QStringLiteral("o registro guarda %1, sobre o qual outra gravou").arg(agora);
    if (escritas.size() < 2 || recusas == 0)
        return QStringLiteral("%1 gravações e %2 recusas: as duas não se cruzaram").arg(escritas.size()).arg(recusas);
    return {};
}

QString RodaAlteracaoConcorrente(const AlteracaoConcorrente& c, const std::function<void(BancoDados&)>& prepara,
                                 const QString& inicial) {
    DoisEscritores escritores(ComandoAlteracaoConcorrente(c));
    PastaDadosTeste dados;
    {
        auto b = dados.abre();
        prepara(*b);
        PreparaAlteracaoConcorrente(*b);
    }
    return escritores.roda(dados.arquivoBanco(), [&](BancoDados& b, const QList<Execucao>&) {
        return ConfereAlteracaoConcorrente(b, c, inicial);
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
        return f.isEmpty() && tambem ? tambem(b) : f;
    });
}

} // namespace comum::teste
