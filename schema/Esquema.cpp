#include "Esquema.h"
#include "DadosPadrao.h"
#include "core/BancoDados.h"
#include "core/Caminhos.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/TextoWindows.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUuid>
#include <cmath>
#include <cstdio>
#include <functional>

namespace esquema {

namespace {

// Jet's numbers for the failures that happen outside the database engine.
constexpr int ErroCaminhoInvalido = 3044;
constexpr int ErroDisco = 3043;
constexpr int ErroAbrirArquivo = 3051;
constexpr int ErroEstouroNumerico = 3349;

QDate hojeDoRelogio() {
    const comum::Relogio* relogio = comum::servicos().relogio;
    return relogio ? relogio->hoje() : QDate::currentDate();
}

void criaTabelas(comum::BancoDados& banco, const QList<Tabela>& tabelas, bool noModelo) {
    for (const Tabela& t : tabelas) {
        banco.executa(t.criacao(noModelo));
        for (const QString& indice : t.criacaoIndices())
            banco.executa(indice);
    }
}

// Builds a new database in a file of its own beside `arquivo` and only when every step has
// succeeded renames it over `arquivo`; on failure the new file goes and the old one stays.
void constroiAoLado(const QString& arquivo, const std::function<void(comum::BancoDados&)>& constroi) {
    const QFileInfo alvo(arquivo);
    const QDir pasta = alvo.absoluteDir();
    if (!pasta.exists())
        throw comum::ErroBanco(ErroCaminhoInvalido,
                               QStringLiteral("A pasta '%1' não existe.").arg(QDir::toNativeSeparators(pasta.path())));
    // A file marked read-only is protected on purpose: it is not replaced.
    const bool existe = alvo.exists();
    if (existe && !(alvo.permissions() & QFileDevice::WriteOwner))
        throw comum::ErroBanco(
            ErroAbrirArquivo,
            QStringLiteral("O arquivo '%1' é somente leitura.").arg(QDir::toNativeSeparators(alvo.absoluteFilePath())));
    const QString novo =
        pasta.filePath(QStringLiteral(".%1.%2.novo").arg(alvo.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    auto apagaNovo = [&novo] {
        QFile::remove(novo);
        QFile::remove(novo + QStringLiteral("-journal"));
    };
    try {
        auto banco = comum::BancoDados::abre(novo, true);
        {
            // One transaction: all tables and rows, or nothing.
            comum::Transacao transacao(*banco);
            constroi(*banco);
            transacao.confirma();
        }
        banco->fecha();
        // The new file keeps the sharing the old one had.
        if (existe) QFile::setPermissions(novo, alvo.permissions());
    } catch (...) {
        apagaNovo();
        throw;
    }
    // rename(2) replaces the target in one step, so no reader ever sees a missing or partial file.
    if (std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(alvo.absoluteFilePath()).constData()) != 0) {
        apagaNovo();
        throw comum::ErroBanco(ErroDisco, QStringLiteral("Não foi possível gravar o arquivo '%1'.")
                                              .arg(QDir::toNativeSeparators(alvo.absoluteFilePath())));
    }
}

// The bank list's lines: CR LF, CR or LF end a line; a line end after the last line adds none.
QStringList linhasDoTexto(const QString& texto) {
    QStringList linhas;
    QString atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            linhas << atual;
            atual.clear();
            if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) ++i;
        } else {
            atual += c;
        }
    }
    if (!atual.isEmpty()) linhas << atual;
    return linhas;
}

// The bank number as a LONG column takes it: a fraction rounds half to even, a number outside
// the column's range is refused.
qint64 numeroDoBanco(const QString& linha) {
    const double valor = std::nearbyint(comum::Val(linha));
    if (!(valor >= -2147483648.0 && valor <= 2147483647.0))
        throw comum::ErroBanco(ErroEstouroNumerico,
                               QStringLiteral("Número de banco fora dos limites na linha \"%1\".").arg(linha));
    return static_cast<qint64>(valor);
}

void mostraFalha(const QString& texto) {
    comum::TocaSom(1); // the error sound
    comum::MsgBox(texto, comum::vb::OKOnly + comum::vb::Information, QStringLiteral("Operação mal sucedida"));
}

bool mesmoArquivo(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString TextoCriacao(const Tabela& tabela, bool noModelo) {
    return tabela.criacao(noModelo);
}

void ImportaBancos(comum::BancoDados& banco, const QString& arquivoBancos) {
    if (!QFileInfo(arquivoBancos).isFile()) return;
    QFile arquivo(arquivoBancos);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw comum::ErroBanco(
            ErroAbrirArquivo,
            QStringLiteral("Não foi possível ler o arquivo '%1'.").arg(QDir::toNativeSeparators(arquivoBancos)));
    const QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        throw comum::ErroBanco(
            ErroAbrirArquivo,
            QStringLiteral("Não foi possível ler o arquivo '%1'.").arg(QDir::toNativeSeparators(arquivoBancos)));
    const QStringList linhas = linhasDoTexto(comum::DeTexto(bytes));

    comum::Transacao transacao(banco);
    for (const QString& linha : linhas) {
        const qsizetype doisPontos = linha.indexOf(QLatin1Char(':'));
        QString nome = doisPontos < 0 ? linha : linha.mid(doisPontos + 1);
        // A blank line stores an empty name, not a null (a null QString binds as NULL).
        if (nome.isNull()) nome = QStringLiteral("");
        banco.executa(QStringLiteral("INSERT INTO \"BancosExistentes\" (\"NumeroBanco\", \"NomeBanco\") VALUES (?, ?)"),
                      {numeroDoBanco(linha), nome});
    }
    transacao.confirma();
}

namespace {

struct IndiceDaTabela {
    const Tabela* tabela;
    const Tabela::Indice* indice;
};

// The schema's indexes the file lacks, or has under their name on other columns (an earlier
// version's narrower one). Reads only; tables the file lacks are passed over.
QList<IndiceDaTabela> indicesQueFaltam(comum::BancoDados& banco) {
    QList<IndiceDaTabela> r;
    for (const Tabela& t : Tabelas()) {
        if (t.indices.isEmpty() ||
            banco.valor(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = ?"),
                        {t.nome})
                    .toInt() == 0)
            continue;
        for (const Tabela::Indice& i : t.indices) {
            QStringList colunas;
            QSqlQuery q = banco.consulta(QStringLiteral("SELECT name FROM pragma_index_info(?, 'main') ORDER BY seqno"),
                                         {i.nome});
            while (q.next())
                colunas << q.value(0).toString();
            // A partial index holds only some rows: one of that name over every row (or the reverse) is
            // another index.
            const bool parcial =
                banco.valor(QStringLiteral("SELECT partial FROM pragma_index_list(?, 'main') WHERE name = ?"),
                            {t.nome, i.nome})
                    .toInt() != 0;
            if (colunas.join(QLatin1Char(',')).compare(i.colunas.join(QLatin1Char(',')), Qt::CaseInsensitive) != 0 ||
                parcial != !i.condicao.isEmpty())
                r << IndiceDaTabela{&t, &i};
        }
    }
    return r;
}

} // namespace

int CriaIndicesQueFaltam(comum::BancoDados& banco) {
    // Every program start asks: when nothing is missing no write lock is taken.
    if (indicesQueFaltam(banco).isEmpty()) return 0;
    comum::Transacao transacao(banco);
    // Looked at again under the lock: another PC starting at the same time may have made them.
    const QList<IndiceDaTabela> faltam = indicesQueFaltam(banco);
    for (const IndiceDaTabela& f : faltam) {
        banco.executa(QStringLiteral("DROP INDEX IF EXISTS main.\"%1\"").arg(f.indice->nome));
        banco.executa(f.tabela->criacaoIndice(*f.indice));
    }
    transacao.confirma();
    return int(faltam.size());
}

void CriaBancoEmBranco(const QString& arquivo, const QString& arquivoBancos) {
    const QDate hoje = hojeDoRelogio();
    constroiAoLado(arquivo, [&](comum::BancoDados& banco) {
        criaTabelas(banco, Tabelas(), false);
        ImportaBancos(banco, arquivoBancos);
        GravaDadosPadrao(banco, hoje);
    });
}

void CriaArquivoModelo(const QString& arquivo) {
    constroiAoLado(arquivo, [](comum::BancoDados& banco) { criaTabelas(banco, TabelasModelo(), true); });
}

void CriandoBancoEmBranco(const QString& pastaDados) {
    using namespace comum::vb;
    const QString arquivo = comum::ResolveCaminho(pastaDados, QStringLiteral("Dados\\Empresa.mdb"));
    if (QFileInfo::exists(arquivo)) {
        const int resposta = comum::MsgBox(QStringLiteral("Existe um Arquivo 'Empresa.mdb'!\rApaga arquivo existente?"),
                                           YesNo + Question + DefaultButton1, QStringLiteral("Apaga Arquivo"));
        if (resposta != Yes) return;
    }
    try {
        CriaBancoEmBranco(arquivo, comum::ResolveCaminho(pastaDados, QStringLiteral("Dados\\Bancos.txt")));
    } catch (const std::exception&) {
        mostraFalha(QStringLiteral("Não foi possível criar banco de dados 'Empresa.mdb'."));
        return;
    }
    // A connection still open on the replaced file would go on writing to the old one.
    auto& banco = comum::programa().banco;
    if (banco && mesmoArquivo(banco->arquivo(), arquivo)) banco.reset();
    comum::MsgBox(QStringLiteral("Banco de Dados 'Empresa.mdb' criado com sucesso!"), OKOnly + Information,
                  QStringLiteral("Banco de Dados criado"));
}

void CriandoArquivoModelo(const QString& pastaDados) {
    try {
        CriaArquivoModelo(comum::ResolveCaminho(pastaDados, QStringLiteral("Dados\\Arquivo Morto\\Modelo.mdb")));
    } catch (const std::exception&) {
        mostraFalha(QStringLiteral("Não foi possível criar banco de dados 'Modelo.mdb'."));
    }
}

} // namespace esquema
