#include "Carga.h"
#include "CopiaBanco.h"
#include "Manutencao.h"
#include "core/BancoDados.h"
#include "core/Caminhos.h"
#include "core/Transacao.h"
#include "core/UsoBanco.h"
#include "core/Verificacao.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QRegularExpression>
#include <QSqlQuery>
#include <sqlite3.h>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace manut {

using comum::BancoDados;
using comum::ErroBanco;

namespace {

QString identificador(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace('"', QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString nativo(const QString& caminho) {
    return QDir::toNativeSeparators(caminho);
}

// Copies left by a load or a restore that died. Both run only under the exclusive use, so while
// it is held nobody else can be making one.
void apagaSobras(const QString& caminhoBanco) {
    const QFileInfo banco(caminhoBanco);
    QDir pasta = banco.absoluteDir();
    for (const char* uso : {"carga", "corrente"}) {
        const QString prefixo = QStringLiteral(".~%1.%2.").arg(banco.fileName(), QLatin1String(uso));
        for (const QString& nome :
             pasta.entryList({prefixo + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System))
            pasta.remove(nome);
    }
}

// The flag is the only mark of the loaded state: without a company row nothing may be loaded.
void defineMorto(BancoDados& banco, bool morto) {
    if (banco.executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = ? WHERE rowid = (SELECT MIN(rowid) FROM "
                                     "DadosEmpresa)"),
                      {morto}) != 1)
        throw ErroBanco(3021, QStringLiteral("O banco de dados não tem os dados da empresa."));
}

// Whether the attached month file "arq" has the table.
bool temTabela(BancoDados& banco, const QString& tabela) {
    return banco
               .valor(QStringLiteral("SELECT count(*) FROM arq.sqlite_master WHERE type = 'table' AND name = ? "
                                     "COLLATE NOCASE"),
                      {tabela})
               .toInt() > 0;
}

// A statement of a connection's own handle, finalized when it goes.
struct Comando {
    sqlite3_stmt* st = nullptr;
    ~Comando() { sqlite3_finalize(st); }
};

void prepara(sqlite3* h, const QString& sql, Comando& c) {
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v2(h, texto.constData(), int(texto.size()), &c.st, nullptr) != SQLITE_OK)
        throw BancoDados::erroDaConexao(h);
}

// The 15 tables of one month file appended to the database's, inside the caller's transaction. The
// month is read on a connection of its own: a file attached cannot join a transaction already
// open, and the whole load is one. Each value goes over as the engine holds it.
void acrescentaMes(BancoDados& banco, const QString& arquivoMes) {
    if (!QFileInfo::exists(arquivoMes))
        throw ErroBanco(3024, QStringLiteral("O arquivo '%1' não foi encontrado.").arg(nativo(arquivoMes)));
    auto mes = BancoDados::abre(arquivoMes);
    comum::Transacao t(banco);
    for (const QString& tabela : TabelasMovimento()) {
        if (mes->valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? "
                                      "COLLATE NOCASE"),
                       {tabela})
                .toInt() == 0)
            throw ErroBanco(3078, QStringLiteral("O arquivo '%1' não tem a tabela %2.").arg(nativo(arquivoMes), tabela));
        // Bracketed names: a column the month file lacks is an error, never a text constant.
        QStringList colunas = banco.colunas(tabela);
        for (QString& c : colunas)
            c = QLatin1Char('[') + c + QLatin1Char(']');
        const QString lista = colunas.join(QStringLiteral(", "));
        Comando leitura, insercao;
        prepara(mes->nativo(), QStringLiteral("SELECT %2 FROM [%1]").arg(tabela, lista), leitura);
        prepara(banco.nativo(),
                QStringLiteral("INSERT INTO main.[%1] (%2) VALUES (%3)")
                    .arg(tabela, lista, QStringList(colunas.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                insercao);
        int rc;
        while ((rc = sqlite3_step(leitura.st)) == SQLITE_ROW) {
            for (int i = 0; i < colunas.size(); ++i)
                sqlite3_bind_value(insercao.st, i + 1, sqlite3_column_value(leitura.st, i));
            if (sqlite3_step(insercao.st) != SQLITE_DONE) throw BancoDados::erroDaConexao(banco.nativo());
            sqlite3_reset(insercao.st);
        }
        if (rc != SQLITE_DONE) throw BancoDados::erroDaConexao(mes->nativo());
    }
    t.confirma();
}

// Only keyed tables clash; their key is one column (the COUNTER).
QList<QPair<QString, QString>> chavesDasTabelas(BancoDados& banco) {
    QList<QPair<QString, QString>> chaves;
    for (const QString& tabela : TabelasMovimento()) {
        const QVariant chave =
            banco.valor(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk = 1"), {tabela});
        if (chave.isValid() &&
            banco.valor(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE pk > 0"), {tabela}).toInt() ==
                1)
            chaves.append({tabela, chave.toString()});
    }
    return chaves;
}

} // namespace

QString NomeMes(int num) {
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (num < 1 || num > 12) return {};
    return QStringLiteral("  ") + QString::fromUtf8(nomes[num - 1]) + QStringLiteral(" de ");
}

QList<MesArquivo> ListandoArquivos(const QString& pastaMorto) {
    static const QRegularExpression padrao(QStringLiteral("^([0-9]{4})([0-9]{2})morto\\.mdb$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QDir pasta(pastaMorto);
    QStringList nomes = pasta.entryList(QDir::Files | QDir::Hidden | QDir::System);
    std::sort(nomes.begin(), nomes.end());
    QList<MesArquivo> r;
    for (const QString& nome : nomes) {
        const QRegularExpressionMatch m = padrao.match(nome);
        if (!m.hasMatch()) continue;
        const int mes = m.captured(2).toInt();
        if (mes < 1 || mes > 12) continue;
        r.append(
            {pasta.filePath(nome), NomeMes(mes) + QLatin1Char(' ') + m.captured(1), m.captured(1).toInt() * 100 + mes});
    }
    return r;
}

const QStringList& TabelasMovimento() {
    static const QStringList tabelas = {
        QStringLiteral("Compra"),
        QStringLiteral("CompraPagamentos"),
        QStringLiteral("CompraProdutos"),
        QStringLiteral("CompraEntregas"),
        QStringLiteral("Venda"),
        QStringLiteral("VendaPagamentos"),
        QStringLiteral("VendaProdutos"),
        QStringLiteral("VendaEntregas"),
        QStringLiteral("VendaOrdemFabrica"),
        QStringLiteral("VendaFabricar"),
        QStringLiteral("VendaOrdemProd"),
        QStringLiteral("VendaVedididu"),
        QStringLiteral("BancosControle"),
        QStringLiteral("Ordalim"),
        QStringLiteral("LivroComponentes"),
    };
    return tabelas;
}

QString CaminhoOriginal(const QString& caminhoBanco) {
    return comum::ResolveCaminho(QFileInfo(caminhoBanco).absolutePath(), QStringLiteral("Original.mdb"));
}

void RenovaOriginal(const QString& caminhoBanco) {
    const QString original = CaminhoOriginal(caminhoBanco);
    const QString novo = TemporarioAoLado(original, QStringLiteral("novo"));
    try {
        CopiaVerificada(caminhoBanco, novo);
        // A copy of loaded months in place of the current data would be restored as if current.
        if (EstaComArquivoMorto(novo))
            throw ErroBanco(3000, QStringLiteral("O banco de dados está carregado com arquivos mortos; a cópia "
                                                 "'%1' não foi renovada.")
                                      .arg(nativo(original)));
        if (!QFile::setPermissions(novo, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther))
            throw ErroBanco(3043, QStringLiteral("Não foi possível proteger '%1'.").arg(nativo(novo)));
        ParaSeCancelado();
        Substitui(novo, original);
    } catch (...) {
        RemoveComJornal(novo);
        throw;
    }
}

void LimpandoTabelas(BancoDados& banco) {
    comum::Transacao t(banco);
    for (const QString& tabela : TabelasMovimento())
        banco.executa(QStringLiteral("DELETE FROM %1").arg(identificador(tabela)));
    t.confirma();
}

QStringList MesesJaCorrentes(const QString& caminhoBanco, const QStringList& meses) {
    auto banco = BancoDados::abre(caminhoBanco);
    const QList<QPair<QString, QString>> chaves = chavesDasTabelas(*banco);
    QStringList r;
    for (const QString& mes : meses) {
        // A file missing or unreadable is left to the load, which names it.
        if (!QFileInfo::exists(mes)) continue;
        try {
            banco->anexa(nativo(mes), QStringLiteral("arq"));
        } catch (const ErroBanco&) {
            continue;
        }
        bool achou = false;
        try {
            for (const auto& [tabela, chave] : chaves) {
                if (!temTabela(*banco, tabela)) continue;
                if (banco
                        ->valor(
                            QStringLiteral(
                                "SELECT 1 FROM arq.%1 AS a WHERE EXISTS (SELECT 1 FROM main.%1 AS c WHERE c.%2 = a.%2) "
                                "LIMIT 1")
                                .arg(identificador(tabela), identificador(chave)))
                        .isValid()) {
                    achou = true;
                    break;
                }
            }
        } catch (const ErroBanco&) {
            achou = false;
        }
        banco->desanexa(QStringLiteral("arq"));
        if (achou) r << mes;
    }
    return r;
}

QString NomesDosMeses(const QStringList& meses) {
    static const QRegularExpression padrao(QStringLiteral("([0-9]{4})([0-9]{2})morto\\.mdb$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList nomes;
    for (const QString& mes : meses) {
        const QRegularExpressionMatch m = padrao.match(QFileInfo(mes).fileName());
        nomes << (m.hasMatch() ? (NomeMes(m.captured(2).toInt()) + m.captured(1)).simplified()
                               : QFileInfo(mes).fileName());
    }
    QString lista = nomes.value(0);
    if (nomes.size() > 1)
        lista = nomes.mid(0, nomes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + nomes.last();
    return lista;
}

QString TextoMesesJaCorrentes(const QStringList& meses) {
    return QStringLiteral("Os registros de %1 já estão nos dados correntes.\r"
                          "Para consultá-los, carregue sem marcar \"Dados correntes\".\r"
                          "Nada foi carregado.")
        .arg(NomesDosMeses(meses));
}

QString TituloMesesJaCorrentes() {
    return QStringLiteral("Meses já nos dados correntes");
}

QStringList MesesRepetidos(const QString& caminhoBanco, const QStringList& meses) {
    auto banco = BancoDados::abre(caminhoBanco);
    const QList<QPair<QString, QString>> chaves = chavesDasTabelas(*banco);
    // Every key of every chosen month in one list of this connection's own, then the months of the
    // keys found more than once.
    banco->executa(QStringLiteral("CREATE TEMP TABLE carga_chaves (tabela TEXT, chave, mes INTEGER)"));
    for (int i = 0; i < meses.size(); ++i) {
        // A file missing or unreadable is left to the load, which names it.
        if (!QFileInfo::exists(meses[i])) continue;
        try {
            banco->anexa(nativo(meses[i]), QStringLiteral("arq"));
        } catch (const ErroBanco&) {
            continue;
        }
        try {
            for (const auto& [tabela, chave] : chaves) {
                if (!temTabela(*banco, tabela)) continue;
                banco->executa(QStringLiteral("INSERT INTO temp.carga_chaves (tabela, chave, mes) SELECT ?, %2, ? "
                                              "FROM arq.%1 WHERE %2 IS NOT NULL")
                                   .arg(identificador(tabela), identificador(chave)),
                               {tabela, i});
            }
        } catch (const ErroBanco&) {
            // a month the load cannot read either: the load reports it
        }
        banco->desanexa(QStringLiteral("arq"));
    }
    banco->executa(QStringLiteral("CREATE INDEX temp.carga_chaves_ix ON carga_chaves (tabela, chave)"));
    QSqlQuery q = banco->consulta(QStringLiteral(
        "SELECT DISTINCT c.mes FROM temp.carga_chaves AS c WHERE EXISTS (SELECT 1 FROM temp.carga_chaves AS d "
        "WHERE d.tabela = c.tabela AND d.chave = c.chave AND d.rowid <> c.rowid) ORDER BY c.mes"));
    QStringList r;
    while (q.next())
        r << meses.value(q.value(0).toInt());
    return r;
}

QString TextoMesesRepetidos(const QStringList& meses) {
    const QString primeira =
        meses.size() == 1
            ? QStringLiteral("O arquivo morto de %1\rtem registros repetidos (o mesmo código mais de uma vez).")
            : QStringLiteral("Os arquivos mortos de %1\rtêm registros repetidos (o mesmo código mais de uma vez,\r"
                             "num mês ou entre eles).");
    return primeira.arg(NomesDosMeses(meses)) + QStringLiteral("\rCarregados, eles apareceriam em dobro.\r"
                                                               "Nada foi carregado.");
}

QString TituloMesesRepetidos() {
    return QStringLiteral("Registros repetidos nos arquivos mortos");
}

ResultadoCarga CarregaMeses(const QString& caminhoBanco, const QStringList& meses, bool comCorrentes) {
    ResultadoCarga r;
    if (meses.isEmpty()) {
        r.situacao = ResultadoCarga::SoCorrentes;
        return r;
    }
    comum::UsoExclusivo uso(caminhoBanco);
    if (!uso.obtido()) {
        r.situacao = ResultadoCarga::EmUso;
        return r;
    }
    if (EstaComArquivoMorto(caminhoBanco)) {
        r.situacao = ResultadoCarga::JaCarregado;
        return r;
    }
    // The refusals that look at the months first: each names the months concerned, nothing changed.
    const auto recusa = [&](const std::function<QStringList()>& meses, ResultadoCarga::Situacao situacao) {
        try {
            r.meses = meses();
        } catch (const ErroBanco& e) {
            r.situacao = ResultadoCarga::Erro;
            r.arquivo = caminhoBanco;
            r.numero = e.numero();
            r.descricao = e.descricao();
            return true;
        }
        if (r.meses.isEmpty()) return false;
        r.situacao = situacao;
        return true;
    };
    if (recusa([&] { return MesesRepetidos(caminhoBanco, meses); }, ResultadoCarga::Repetidos)) return r;
    if (comCorrentes && recusa([&] { return MesesJaCorrentes(caminhoBanco, meses); }, ResultadoCarga::JaCorrentes))
        return r;
    // One transaction over the database itself: the engine's journal undoes it whole after any
    // failure or crash. The saved copy is only ever made checked whole, so a database still of its
    // version needs no second whole check; any other is checked before anything is written.
    r.arquivo = caminhoBanco;
    apagaSobras(caminhoBanco);
    try {
        const QString original = CaminhoOriginal(caminhoBanco);
        const bool jaVisto = MesmaVersao(caminhoBanco, original) &&
                             QFileInfo(caminhoBanco).lastModified() <= QFileInfo(original).lastModified();
        auto banco = BancoDados::abre(caminhoBanco);
        if (!jaVisto && !banco->examinaInteiro()) throw ErroBanco(3049, TextoDanificado(caminhoBanco));
        // The months' rows go into every index of their tables: a large cache keeps those pages
        // in memory until the one commit.
        banco->executa(QStringLiteral("PRAGMA cache_size = -262144"));
        comum::Transacao t(*banco);
        defineMorto(*banco, true);
        if (!comCorrentes) LimpandoTabelas(*banco);
        for (const QString& mes : meses) {
            r.arquivo = mes;
            acrescentaMes(*banco, mes);
        }
        r.arquivo = caminhoBanco;
        t.confirma();
    } catch (const ErroBanco& e) {
        r.situacao = ResultadoCarga::Erro;
        r.numero = e.numero();
        r.descricao = e.descricao();
        return r;
    }
    r.situacao = ResultadoCarga::Carregado;
    r.arquivo.clear();
    return r;
}

ResultadoRestauro RestauraCorrente(const QString& caminhoBanco) {
    ResultadoRestauro r;
    comum::UsoExclusivo uso(caminhoBanco);
    if (!uso.obtido()) {
        r.situacao = ResultadoRestauro::EmUso;
        return r;
    }
    if (!EstaComArquivoMorto(caminhoBanco)) {
        r.situacao = ResultadoRestauro::NaoCarregado;
        return r;
    }
    const QString original = CaminhoOriginal(caminhoBanco);
    if (!QFileInfo::exists(original)) {
        r.situacao = ResultadoRestauro::SemOriginal;
        return r;
    }
    const auto invalido = [&](const ErroBanco& e) {
        r.situacao = ResultadoRestauro::OriginalInvalido;
        r.numero = e.numero();
        r.descricao = e.descricao();
        return r;
    };
    // Its schema now; its pages are checked whole as they are copied.
    try {
        VerificaBancoDoSistema(original, false);
    } catch (const ErroBanco& e) {
        return invalido(e);
    }
    const QString novo = TemporarioAoLado(caminhoBanco, QStringLiteral("corrente"));
    apagaSobras(caminhoBanco);
    try {
        // The flag goes with the swap itself, so no crash leaves the restored data marked as loaded.
        CopiaVerificadaAlterando(
            original, caminhoBanco, novo, [](BancoDados& banco) { defineMorto(banco, false); }, ModoCopia::Paginas);
    } catch (const ErroBanco& e) {
        if (e.numero() == 3049 && e.descricao() == TextoDanificado(original)) return invalido(e);
        r.situacao = ResultadoRestauro::Erro;
        r.numero = e.numero();
        r.descricao = e.descricao();
        return r;
    }
    // Only now that the current data is back may the saved copy go.
    QFile::remove(original);
    r.situacao = ResultadoRestauro::Restaurado;
    return r;
}

} // namespace manut
