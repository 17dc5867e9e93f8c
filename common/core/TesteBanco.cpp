#include "TesteBanco.h"
#include "BancoDados.h"
#include "PastasPrograma.h"
#include "Programa.h"
#include "Servicos.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace comum {

namespace {

QString Nome(const QString& identificador) {
    return QLatin1Char('"') + QString(identificador).replace('"', QStringLiteral("\"\"")) + QLatin1Char('"');
}

int AbreTeste(const QString& caminho) {
    try {
        auto banco = BancoDados::abre(caminho);
        // The engine reads pages lazily; the structural check finds a damaged page now rather
        // than in the middle of a save.
        QSqlQuery q = banco->consulta(QStringLiteral("PRAGMA quick_check"));
        if (!q.next() || q.value(0).toString() != QLatin1String("ok")) return 3049;
        return 0;
    } catch (const ErroBanco& e) {
        return e.numero();
    } catch (...) {
        return 3049;
    }
}

QString NomeLivre(const QString& base, const QString& sufixo) {
    QString nome = base + sufixo;
    for (int i = 2; QFileInfo::exists(nome) || QFileInfo::exists(nome + QStringLiteral("-journal")); ++i)
        nome = base + QStringLiteral(" (%1)").arg(i) + sufixo;
    return nome;
}

bool Renomeia(const QString& de, const QString& para) {
    if (!QFile::rename(de, para)) return false;
    // a journal left by a broken write belongs to its own file, never to the rebuilt one
    if (QFileInfo::exists(de + QStringLiteral("-journal")))
        QFile::rename(de + QStringLiteral("-journal"), para + QStringLiteral("-journal"));
    return true;
}

// Inserts the rows of one query into the table; false when reading stopped on damage.
bool CopiaLinhas(BancoDados& novo, QSqlQuery& q, const QString& tabela, qint64& ultimo, int& copiadas) {
    while (q.next()) {
        const QSqlRecord r = q.record();
        QStringList colunas, marcas;
        QVariantList valores;
        for (int i = 1; i < r.count(); ++i) {
            colunas << Nome(r.fieldName(i));
            marcas << QStringLiteral("?");
            valores << r.value(i);
        }
        ultimo = r.value(0).toLongLong();
        try {
            novo.executa(QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) VALUES (%3)")
                             .arg(Nome(tabela), colunas.join(','), marcas.join(',')),
                         valores);
            ++copiadas;
        } catch (const ErroBanco&) {
            // a row that no longer fits its table is left behind
        }
    }
    return !q.lastError().isValid();
}

// Copies what can be read: in rowid order up to the first damaged page, then from the end
// backwards down to it.
int CopiaTabela(BancoDados& novo, const QString& tabela) {
    try {
        return novo.executa(QStringLiteral("INSERT INTO main.%1 SELECT * FROM arq.%1").arg(Nome(tabela)));
    } catch (const ErroBanco&) {
    }
    novo.executa(QStringLiteral("DELETE FROM main.%1").arg(Nome(tabela)));
    int copiadas = 0;
    qint64 ultimo = std::numeric_limits<qint64>::min();
    try {
        QSqlQuery q = novo.consulta(
            QStringLiteral("SELECT rowid, * FROM arq.%1 WHERE rowid > ? ORDER BY rowid").arg(Nome(tabela)), {ultimo});
        if (CopiaLinhas(novo, q, tabela, ultimo, copiadas)) return copiadas;
    } catch (const ErroBanco&) {
    }
    try {
        qint64 topo = std::numeric_limits<qint64>::max();
        QSqlQuery q = novo.consulta(
            QStringLiteral("SELECT rowid, * FROM arq.%1 WHERE rowid > ? ORDER BY rowid DESC").arg(Nome(tabela)),
            {ultimo});
        CopiaLinhas(novo, q, tabela, topo, copiadas);
    } catch (const ErroBanco&) {
    }
    return copiadas;
}

bool Reconstroi(const QString& danificado, const QString& destino) {
    auto novo = BancoDados::abre(destino, true);
    novo->executa(QStringLiteral("PRAGMA foreign_keys = OFF"));
    novo->anexa(danificado, QStringLiteral("arq"));
    struct Objeto {
        QString tipo, nome, sql;
    };
    QList<Objeto> objetos;
    QSqlQuery q = novo->consulta(
        QStringLiteral("SELECT type, name, sql FROM arq.sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"));
    while (q.next())
        objetos.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    if (q.lastError().isValid() || objetos.isEmpty()) return false;

    novo->executa(QStringLiteral("BEGIN"));
    for (const auto& o : objetos)
        if (o.tipo == QLatin1String("table") && !o.nome.startsWith(QLatin1String("sqlite_"))) {
            novo->executa(o.sql);
            CopiaTabela(*novo, o.nome);
        }
    try {
        // counters keep their last value, so codes of deleted rows are never issued again
        QSqlQuery seq = novo->consulta(QStringLiteral("SELECT name, seq FROM arq.sqlite_sequence"));
        while (seq.next()) {
            novo->executa(QStringLiteral("DELETE FROM main.sqlite_sequence WHERE name = ?"), {seq.value(0)});
            novo->executa(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"),
                          {seq.value(0), seq.value(1)});
        }
    } catch (const ErroBanco&) {
    }
    for (const auto& o : objetos) {
        if (o.tipo == QLatin1String("table")) continue;
        try {
            novo->executa(o.sql);
        } catch (const ErroBanco&) {
            // an index whose rows no longer agree is simply not rebuilt
        }
    }
    novo->executa(QStringLiteral("COMMIT"));
    novo->desanexa(QStringLiteral("arq"));
    novo->fecha();
    return true;
}

} // namespace

bool ReparaBanco(const QString& caminho, QString* guardado) {
    const QFileInfo info(caminho);
    if (!info.isFile()) return false;
    const QString base = info.absolutePath() + '/' + info.completeBaseName();
    const QString danificado = NomeLivre(base + QStringLiteral(" danificado"), '.' + info.suffix());
    const QString temporario = NomeLivre(base + QStringLiteral(" reparo"), '.' + info.suffix());
    if (!Renomeia(caminho, danificado)) return false;
    bool ok = false;
    try {
        ok = Reconstroi(danificado, temporario);
    } catch (...) {
        ok = false;
    }
    if (ok) ok = QFile::rename(temporario, caminho);
    if (!ok) {
        QFile::remove(temporario);
        QFile::remove(temporario + QStringLiteral("-journal"));
        Renomeia(danificado, caminho);
        return false;
    }
    if (guardado) *guardado = danificado;
    return true;
}

int TestaBanco(const QString& caminho) {
    bool reparado = false;
    for (;;) {
        const int erro = AbreTeste(caminho);
        if (erro != 3049 || reparado) return erro;
        // a failed repair is not reported: the second open decides
        ReparaBanco(caminho);
        reparado = true;
    }
}

int AbrindoBanco() {
    Programa& p = programa();
    p.CaminhoBanco = NosDados(QStringLiteral("Dados\\empresa.mdb"));
    const QString pasta = NosDados(QStringLiteral("Dados\\"));
    if (!QDir::setCurrent(pasta)) return SemPastaDados;
    const int r = TestaBanco(p.CaminhoBanco);
    if (r == 0 || !servicos().mensagens) return r;
    if (r == 3049)
        servicos().mensagens->MsgBox(QStringLiteral("Arquivo de banco de dados empresa.mdb corrompido\rou não é .mdb. "
                                                    "Solicite ajuda do Adm. de Sistema"),
                                     vb::Critical | vb::OKOnly, QStringLiteral("Arquivo corrompido ou com defeitos"));
    else
        servicos().mensagens->MsgBox(QStringLiteral("Solicite ajuda do Adm. de Sistema\rBanco de dados não encontrado\r"
                                                    "ou com formato .mdb impróprio!"),
                                     vb::Critical | vb::OKOnly, QStringLiteral("Arquivo não existe ou impróprio"));
    return r;
}

} // namespace comum
