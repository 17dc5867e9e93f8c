/*
 * Lays out and fills the receipts-and-expenses report from a flat list in which headings and items
 * follow one another. ReportStart indexes the products and decides whether the period is summed in
 * one read or in parts. FetchData walks the entries, has LeParte load the sums once the cursor
 * reaches entries not yet covered, and passes on one chosen item per row. Names and codes of the
 * five levels carry over between entries, so a heading has to come before the items under it.
 * Format prints from the figures and totals that FetchData and earlier sections left in the
 * members.
 */
#include "RelPersonal.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <utility>

namespace contas {

namespace {

// The right edge shared by the controls and the print width. Some controls reach it through
// written-out numbers (4530 + 5385 and 7395 + 2520 are both 9915), so a change here has to be
// carried over to them.
constexpr double Largura = 9915;
constexpr double AlturaTexto = 250;
// Milliseconds a row may spend filling the private tables of the period's documents.
constexpr int PassoDosDocumentos = 40;

// The control character between the names keeps pairs apart that would otherwise join to the same
// text, such as "ab" with "c" and "a" with "bc".
QString ChaveProduto(const QString& linha, const QString& produto) {
    // Folded as the database compares names: letter case ignored, accents kept.
    return linha.toCaseFolded() + QChar(0x1f) + produto.toCaseFolded();
}

} // namespace

// Builds the sections and controls only; the database is first read in ReportStart. The reference
// to banco is kept, so the database object must outlive the report. A part holds at least one
// item, because with a size of 0 LeParte would walk no entries and parteAte_ would never advance.
RelPersonal::RelPersonal(comum::BancoDados& banco, const QList<ContaEscolhida>& ContasEscolhidas,
                         const QString& NomeRelatorioAtual, const QDate& DataInicial, const QDate& DataFinal,
                         const QString& caminhoLogo, int itensPorParte)
    : banco_(banco), escolhidas_(ContasEscolhidas), nome_(NomeRelatorioAtual), inicio_(DataInicial), fim_(DataFinal),
      caminhoLogo_(caminhoLogo), itensPorParte_(qMax(1, itensPorParte)) {
    Caption = QStringLiteral("Relatório : ") + nome_;

    comum::Secao& ph = cabecalhoPagina();
    ph.altura = 1140;
    ph.figura(QStringLiteral("Logomarca"), {0, 0, 3402, 1134}).ajuste = comum::AjusteFigura::Proporcional;
    ph.caixa(QStringLiteral("Shape2"), {4530, 0, 5385, 570}, QColor(230, 230, 230));
    Texto(ph.rotulo(QStringLiteral("NomeRelato"), {4530, 135, 5385, 330}, nome_), 12, true, comum::Alinhamento::Centro);
    Texto(ph.rotulo(QStringLiteral("DiaDaImpressao"), {4530, 630, 5385, AlturaTexto}), 9, false,
          comum::Alinhamento::Centro);
    Texto(ph.rotulo(QStringLiteral("RotuloPeriodo"), {4530, 870, 5385, AlturaTexto}), 9, false,
          comum::Alinhamento::Centro);

    // Each heading breaks on its account's code, so two sibling accounts of equal names stay apart.
    const struct {
        const char* cabecalho;
        const char* rodape;
        const char* chave;
        const char* campo;
        double x;
        double pontos;
        bool negrito;
    } Niveis[] = {{"CategSup", "CategInf", "ChaveCategoria", "Categoria", 0, 11, true},
                  {"SetorSup", "SetorInf", "ChaveSetor", "Setor", 585, 10, true},
                  {"GrupoSup", "GrupoInf", "ChaveGrupo", "Grupo", 1230, 10, false},
                  {"ContaSup", "ContaInf", "ChaveConta", "Conta", 1860, 10, false}};
    for (const auto& n : Niveis) {
        const QString campo = QString::fromLatin1(n.campo);
        // Groups are added from the outermost level inwards, Categoria to Conta. Of their footers
        // only the one of ContaSup is given controls, further down.
        comum::Secao& s = adicionaGrupo(QString::fromLatin1(n.cabecalho), QString::fromLatin1(n.chave), 300,
                                        QString::fromLatin1(n.rodape), 0);
        s.mantemComDetalhe = true;
        // The same string names the control and the field it shows, so it must match a name
        // registered in DataInitialize and set in FetchData.
        Texto(s.campo(campo, {n.x, 30, Largura - n.x, AlturaTexto}, campo), n.pontos, n.negrito);
    }

    comum::Secao& det = detalhe();
    det.altura = 270;
    Texto(det.campo(QStringLiteral("Item"), {2430, 0, 3810, AlturaTexto}, QStringLiteral("Item")), 9);
    Texto(det.campo(QStringLiteral("Qde"), {6285, 0, 1065, AlturaTexto}, QStringLiteral("Qde"), QStringLiteral("0.00")),
          9, false, comum::Alinhamento::Direita);
    Texto(det.campo(QStringLiteral("Preco"), {7395, 0, 2520, AlturaTexto}, QStringLiteral("Preco"),
                    QStringLiteral("#,##0.00")),
          9, false, comum::Alinhamento::Direita);

    comum::Secao& conta = rodapeDoGrupo(QStringLiteral("ContaSup"));
    conta.altura = 420;
    conta.linha(QStringLiteral("Line1"), 7395, 30, Largura, 30);
    // Left without text here: the account's name and sum are known only when Format reaches this
    // footer.
    Texto(conta.rotulo(QStringLiteral("RotuloConta"), {1860, 90, 5400, AlturaTexto}), 9, true);
    Texto(conta.rotulo(QStringLiteral("SomandoConta"), {7395, 90, 2520, AlturaTexto}), 9, true,
          comum::Alinhamento::Direita);
    conta.linha(QStringLiteral("Line2"), 1860, 390, Largura, 390);

    comum::Secao& pf = rodapePagina();
    pf.altura = 400;
    Texto(pf.rotulo(QStringLiteral("Pagina"), {Largura - 2400, 90, 2400, AlturaTexto}), 9, false,
          comum::Alinhamento::Direita);

    comum::Secao& rf = rodapeRelatorio();
    rf.altura = 1320;
    rf.caixa(QStringLiteral("Shape3"), {3900, 60, Largura - 3900, 1200});
    Texto(rf.rotulo(QStringLiteral("Label6"), {4035, 120, 3300, AlturaTexto}, QStringLiteral("Resumo do Relatório")),
          10, true);
    const struct {
        const char* rotulo;
        const char* texto;
        const char* valor;
        double y;
    } Resumo[] = {{"Label1", "Receitas", "SomaPositivo", 420},
                  {"Label3", "Despesas", "SomaNegativo", 690},
                  {"Label5", "Saldo", "SomaResultado", 1000}};
    for (const auto& r : Resumo) {
        Texto(rf.rotulo(QString::fromLatin1(r.rotulo), {4035, r.y, 3300, AlturaTexto}, QString::fromLatin1(r.texto)),
              9);
        Texto(rf.rotulo(QString::fromLatin1(r.valor), {7395, r.y, 2400, AlturaTexto}), 9, false,
              comum::Alinhamento::Direita);
    }
    rf.controle(QStringLiteral("SomaResultado"))->fonte.negrito = true;
    rf.linha(QStringLiteral("Line3"), 7395, 960, Largura - 115, 960);
}

QString RelPersonal::ChaveSoma(const ChaveItem& chave) {
    return QStringLiteral("%1|%2|%3").arg(chave.produto ? 1 : 0).arg(chave.codigo).arg(chave.setor);
}

// Makes the table object on first use and returns the same one afterwards. It takes the period and
// the filter at that moment, so ReportStart drops any object of an earlier run.
comum::DocumentosDoPeriodo& RelPersonal::DocumentosDoPeriodo(bool vendas) {
    auto& tabela = documentos_[vendas ? 1 : 0];
    // Only orders, not quotes.
    if (!tabela)
        tabela = std::make_unique<comum::DocumentosDoPeriodo>(
            banco_, vendas ? QStringLiteral("RelPersonalVenda") : QStringLiteral("RelPersonalCompra"),
            vendas ? QStringLiteral("Venda") : QStringLiteral("Compra"),
            vendas ? QStringLiteral("Venda <> 0") : QString(), inicio_, fim_);
    return *tabela;
}

void RelPersonal::ApagaDocumentosDoPeriodo() {
    for (auto& tabela : documentos_)
        tabela.reset();
}

// Runs one grouped query and stores its rows in r. With codigos null it covers every row of the
// period and ignores produtos; with a list it reads only those codes of that one kind. The
// placeholders are positional, so each value must be appended to parametros in the order its
// condition joins condicoes: dates, kind, codes.
void RelPersonal::LeSomas(Somas& r, bool vendas, const QList<qint64>* codigos, bool produtos) {
    // An empty list means that the part has no items of this sort; going on would build an IN ()
    // without values.
    if (codigos && codigos->isEmpty()) return;
    QVariantList parametros;
    QStringList condicoes;
    QString documentos;
    // This branch adds no date or order condition, since DocumentosDoPeriodo was already given the
    // period and the filter for orders.
    if (codigos && !primeiraParte_) {
        // The parts after the first look their lines up in the private table of the period's
        // documents, filled a few months at a time once the first page is out.
        documentos = DocumentosDoPeriodo(vendas).tabela();
    } else {
        documentos = vendas ? QStringLiteral("Venda") : QStringLiteral("Compra");
        // Both ends of the period count whatever time is stored with the date; only orders, not quotes.
        if (vendas) condicoes << QStringLiteral("d.Venda <> 0");
        condicoes << QStringLiteral("d.DataDocumento >= ?") << QStringLiteral("d.DataDocumento < ?");
        parametros << comum::DataParaBanco(inicio_) << comum::DataParaBanco(fim_.addDays(1));
    }
    if (codigos) {
        // A part: its items' lines from the product index; the lines of the other kind are passed
        // over on the index, before their document is looked up.
        condicoes << QStringLiteral("CASE WHEN i.Produto <> 0 THEN 1 ELSE 0 END = ?");
        parametros << (produtos ? 1 : 0);
        QStringList marcas;
        for (qint64 c : *codigos) {
            parametros << c;
            marcas << QStringLiteral("?");
        }
        condicoes << QStringLiteral("i.CodigoProduto IN (%1)").arg(marcas.join(QLatin1Char(',')));
    }
    const QString sql =
        QStringLiteral("SELECT CASE WHEN i.Produto <> 0 THEN 1 ELSE 0 END, i.CodigoProduto, i.CodigoSetor, "
                       "SUM(i.PrecoUnit * i.QdeComprada), SUM(i.QdeComprada) "
                       "FROM %1 i INNER JOIN %2 d ON d.Codigo = i.Codigo WHERE %3 GROUP BY 1, 2, 3")
            .arg(vendas ? QStringLiteral("VendaProdutos") : QStringLiteral("CompraProdutos"), documentos,
                 condicoes.join(QStringLiteral(" AND ")));
    QSqlQuery q = banco_.consulta(sql, parametros);
    // Soma holds the quantity first and the amount second, the reverse of the columns, hence
    // value(4) before value(3). Grouping by the three key columns yields each key once per query,
    // so insert never replaces a sum of the same query.
    while (q.next())
        r.insert(ChaveSoma({q.value(0).toInt() != 0, q.value(1).toLongLong(), q.value(2).toLongLong()}),
                 {q.value(4).toDouble(), comum::Moeda::deDouble(q.value(3).toDouble())});
}

// Loads the sums for the entries from desde up to a new parteAte_, discarding those of the part
// before. FetchData calls it with the cursor standing at parteAte_, before reading that entry, so
// nomes_ and codigos_ still hold the headings in force there.
void RelPersonal::LeParte(int desde) {
    if (umaLeitura_) {
        // Marking all entries as covered keeps FetchData from calling this again during the run.
        parteAte_ = escolhidas_.size();
        vendas_.clear();
        compras_.clear();
        LeSomas(vendas_, true, nullptr);
        LeSomas(compras_, false, nullptr);
        return;
    }
    // Must be set before parteAte_ moves on; LeSomas uses it to choose between the document tables
    // and the private ones.
    primeiraParte_ = parteAte_ == 0;
    // Walks the entries ahead on the names and codes as they stand, and puts them back after.
    QString nomes[5];
    qint64 codigos[5];
    for (int i = 0; i < 5; ++i) {
        nomes[i] = nomes_[i];
        codigos[i] = codigos_[i];
    }
    // Codes of product items [1] and of account items [0], sold and bought.
    QList<qint64> vendas[2], compras[2];
    int i = desde, itens = 0;
    // The parts after the first, read while the clerk reads, are a third as long: each read holds
    // the window for a third of the time.
    const int tamanho = parteAte_ == 0 ? itensPorParte_ : std::max(1, itensPorParte_ / 3);
    for (; i < escolhidas_.size() && itens < tamanho; ++i) {
        LendoEntrada(escolhidas_.at(i));
        // Headings and unchosen items don't count towards the size, but LendoEntrada has already
        // taken over their names and codes, which the items after them need.
        if (!escolhido_) continue;
        ++itens;
        // The choice by category must mirror the one in FetchData, or a row would look for a sum
        // that was never read. Items of other categories count towards the part but add no code.
        if (nomes_[0] == QLatin1String("Receitas")) {
            if (const auto k = ChaveRezove()) vendas[k->produto ? 1 : 0] << k->codigo;
        } else if (nomes_[0] == QLatin1String("Despesas")) {
            if (const auto k = ChaveCompras()) compras[k->produto ? 1 : 0] << k->codigo;
        }
    }
    parteAte_ = i;
    // Without this, FetchData would go on with the headings of the part's last entry and put its
    // first items under the wrong accounts.
    for (int n = 0; n < 5; ++n) {
        nomes_[n] = nomes[n];
        codigos_[n] = codigos[n];
    }
    escolhido_ = false;
    vendas_.clear();
    compras_.clear();
    // Each kind has its own query because a product and an account item can share a code. Both
    // results fit in one hash, as the kind is part of the key.
    for (bool produtos : {false, true}) {
        LeSomas(vendas_, true, &vendas[produtos ? 1 : 0], produtos);
        LeSomas(compras_, false, &compras[produtos ? 1 : 0], produtos);
    }
}

// Registers the fields that FetchData fills for each row. The four Chave fields carry codes for
// the group breaks and aren't printed.
void RelPersonal::DataInitialize() {
    for (const char* nome : {"Categoria", "Setor", "Grupo", "Conta", "Item", "Qde", "Preco", "ChaveCategoria",
                             "ChaveSetor", "ChaveGrupo", "ChaveConta"})
        adicionaCampo(QString::fromLatin1(nome));
}

void RelPersonal::ReportStart() {
    perguntaOrientacao();
    comum::ConfiguracaoPagina& p = pagina();
    p.papel = QSizeF(comum::LarguraA4, comum::AlturaA4);
    p.orientacao.reset(); // the printer's, as the question left it
    p.margemEsquerda = 1440;
    p.margemDireita = 0;
    p.margemSuperior = 650;
    p.margemInferior = 650;
    p.larguraImpressao = Largura;
    if (!caminhoLogo_.isEmpty()) controle(QStringLiteral("Logomarca")).carregaFigura(caminhoLogo_);
    controle(QStringLiteral("NomeRelato")).texto = nome_;

    produtos_.clear();
    QSqlQuery q = banco_.consulta(
        QStringLiteral("SELECT Linhas.NomeLinha, Produtos.NomeProduto, Produtos.CodigoProduto, Linhas.CodigoLinha "
                       "FROM Linhas INNER JOIN Produtos ON Linhas.CodigoLinha = Produtos.CodigoLinha "
                       "ORDER BY Linhas.Insumo, Linhas.NomeLinha, Produtos.NomeProduto, Produtos.CodigoProduto"));
    while (q.next()) {
        const QString chave = ChaveProduto(q.value(0).toString(), q.value(1).toString());
        // When two products share line and name, the first in the query's order stays; the later
        // ones are passed over.
        if (!produtos_.contains(chave)) produtos_.insert(chave, {q.value(2).toLongLong(), q.value(3).toLongLong()});
    }
    q.finish();
    vendas_.clear();
    compras_.clear();
    // A part reads every move of its items, whatever the period: a period of at most a third of the
    // documents is read whole at once, sooner than by parts. Told by the documents outside it, counted
    // up to two thirds of them, so that a long period costs next to no count.
    const qint64 documentos =
        banco_.valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM Venda) + (SELECT COUNT(*) FROM Compra)")).toLongLong();
    const QString fora = QStringLiteral("DataDocumento < ? OR DataDocumento >= ? OR DataDocumento IS NULL");
    const QVariantList periodo{comum::DataParaBanco(inicio_), comum::DataParaBanco(fim_.addDays(1))};
    // The two dates are bound twice, once for each SELECT, and the limit last. The limit is
    // rounded up so that the count can reach the threshold: for 100 documents it is 67, whereas 66
    // would never satisfy the test below.
    const qint64 foraDoPeriodo =
        banco_
            .valor(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM Venda WHERE %1 UNION ALL "
                                  "SELECT 1 FROM Compra WHERE %1 LIMIT ?)")
                       .arg(fora),
                   periodo + periodo + QVariantList{(2 * documentos + 2) / 3})
            .toLongLong();
    // For 100 documents, 67 outside the period give 201 >= 200 and one read; 66 give 198 and
    // reading by parts. With no documents at all, 0 >= 0 also chooses the single read.
    umaLeitura_ = 3 * foraDoPeriodo >= 2 * documentos;

    ApagaDocumentosDoPeriodo();
    // FetchData advances the cursor before using it, so -1 makes entry 0 the first. All running
    // values restart here, since the members would otherwise carry the totals of an earlier run
    // into this one.
    cursor_ = -1;
    parteAte_ = 0;
    receitas_ = despesas_ = comum::Moeda();
    itensConta_ = 0;
    somaConta_ = comum::Moeda();
    contaAnterior_.clear();
    for (int i = 0; i < 5; ++i) {
        nomes_[i].clear();
        codigos_[i] = 0;
    }
}

void RelPersonal::ReportEnd() {
    ApagaDocumentosDoPeriodo();
}

// Splits an entry into name, level digit and mark, the last two being its final characters.
// "Energia4S" sets level 4 to "Energia" and is a chosen item; "Despesas0S" only sets the category,
// because an item must be at level 4. An entry that is too short or has no digit from 0 to 4 in
// that place changes no name or code. Deeper levels aren't cleared when a heading is read.
void RelPersonal::LendoEntrada(const ContaEscolhida& entrada) {
    const QString e = entrada.Entrada.trimmed();
    const int nivel = e.size() >= 2 ? e.at(e.size() - 2).digitValue() : -1;
    escolhido_ = false;
    if (nivel < 0 || nivel > 4) return;
    nomes_[nivel] = e.left(e.size() - 2);
    codigos_[nivel] = entrada.Codigo;
    escolhido_ = nivel == 4 && e.endsWith(QLatin1Char('S'));
}

// Chooses the key by the names now in force. Sector and group must match the given texts exactly,
// letter case included, while the product is looked up with case ignored. With line code 3 and
// product code 12, the result is {true, 12, 3}; without a matching product there is no key, and
// the row prints without figures.
std::optional<RelPersonal::ChaveItem> RelPersonal::ChaveDe(const QString& setorProdutos, const QString& grupo1,
                                                           const QString& grupo2) const {
    // Items of the product groups are sold or bought as the product of the line named by their
    // account; any other item as the item itself under its sector.
    if (nomes_[1] == setorProdutos && (nomes_[2] == grupo1 || nomes_[2] == grupo2)) {
        const auto it = produtos_.constFind(ChaveProduto(nomes_[3], nomes_[4]));
        if (it == produtos_.constEnd()) return std::nullopt;
        return ChaveItem{true, it->first, it->second};
    }
    return ChaveItem{false, codigos_[4], codigos_[1]};
}

std::optional<RelPersonal::ChaveItem> RelPersonal::ChaveRezove() const {
    return ChaveDe(QStringLiteral("Receitas Clientes"), QStringLiteral("Rezove Produtos"),
                   QStringLiteral("Rezove Insumos"));
}

std::optional<RelPersonal::ChaveItem> RelPersonal::ChaveCompras() const {
    return ChaveDe(QStringLiteral("Despesas Fornecedores"), QStringLiteral("Fornecedores Produtos"),
                   QStringLiteral("Fornecedores Insumos"));
}

RelPersonal::Figuras RelPersonal::Somando(const Somas& somas, const std::optional<ChaveItem>& chave) const {
    if (!chave) return {};
    // QHash::value returns a default Soma for an absent key, so an item without movement in the
    // period gets zeros.
    const Soma s = somas.value(ChaveSoma(*chave));
    return {s.qde, s.valor};
}

// Moves to the next chosen item and sets its fields, or sets eof when the entries run out.
void RelPersonal::FetchData(bool& eof) {
    // Once the first page is made, the rows of the first part fill the private tables a few months
    // at a time, so the next part finds them made and no step of the preview blocks for long.
    if (!umaLeitura_ && parteAte_ < escolhidas_.size() && paginaAtual() > 1) {
        QElapsedTimer relogio;
        relogio.start();
        for (bool vendas : {true, false}) {
            // Both tables share one allowance of 40 ms per call: if the orders take 25, the
            // purchases get 15, and if the orders use it all, the purchases wait for a later row.
            const int resta = PassoDosDocumentos - int(relogio.elapsed());
            if (resta <= 0) break;
            DocumentosDoPeriodo(vendas).avanca(resta);
        }
    }
    do {
        if (++cursor_ >= escolhidas_.size()) {
            eof = true;
            return;
        }
        // The part has to be loaded before the entry is read, because LeParte saves and restores
        // the names as they stood after the previous entry.
        if (cursor_ >= parteAte_) LeParte(cursor_);
        LendoEntrada(escolhidas_.at(cursor_));
    } while (!escolhido_);

    // Cleared first so that an item outside "Receitas" and "Despesas" doesn't repeat the figures
    // of the row before.
    atual_ = {};
    if (nomes_[0] == QLatin1String("Receitas")) {
        atual_ = Somando(vendas_, ChaveRezove());
        receitas_ += atual_.Preco;
    } else if (nomes_[0] == QLatin1String("Despesas")) {
        atual_ = Somando(compras_, ChaveCompras());
        despesas_ += atual_.Preco;
    }
    defineCampo(QStringLiteral("Categoria"), nomes_[0]);
    defineCampo(QStringLiteral("Setor"), nomes_[1]);
    defineCampo(QStringLiteral("Grupo"), nomes_[2]);
    defineCampo(QStringLiteral("Conta"), nomes_[3]);
    defineCampo(QStringLiteral("Item"), nomes_[4]);
    defineCampo(QStringLiteral("Qde"), atual_.Qde);
    defineCampo(QStringLiteral("Preco"), QVariant::fromValue(atual_.Preco));
    defineCampo(QStringLiteral("ChaveCategoria"), codigos_[0]);
    defineCampo(QStringLiteral("ChaveSetor"), codigos_[1]);
    defineCampo(QStringLiteral("ChaveGrupo"), codigos_[2]);
    defineCampo(QStringLiteral("ChaveConta"), codigos_[3]);
}

// Fills in what depends on the page, the row or the totals. The account's count and sum start at
// its heading, grow with each detail and are used in its footer, so they rely on the sections
// being formatted in that order.
void RelPersonal::Format(comum::Secao& secao) {
    const QString& nome = secao.nome();
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina) {
        controle(QStringLiteral("DiaDaImpressao")).texto =
            QStringLiteral("Impresso: ") + comum::Format(comum::Hoje(), QStringLiteral("Long Date"));
        controle(QStringLiteral("RotuloPeriodo")).texto =
            QStringLiteral("Período: De ") + comum::Format(inicio_, QStringLiteral("dd-mm-yyyy")) +
            QStringLiteral(" a ") + comum::Format(fim_, QStringLiteral("dd-mm-yyyy"));
    } else if (secao.tipo() == comum::TipoSecao::RodapePagina) {
        controle(QStringLiteral("Pagina")).texto = QStringLiteral("Página ") + QString::number(paginaAtual());
    } else if (nome == QLatin1String("ContaSup")) {
        itensConta_ = 0;
        somaConta_ = comum::Moeda();
    } else if (secao.tipo() == comum::TipoSecao::Detalhe) {
        ++itensConta_;
        somaConta_ += atual_.Preco;
        // Kept apart from nomes_[3], which changes as soon as FetchData reads the next account's
        // entry, while the footer must still name the account being closed.
        contaAnterior_ = nomes_[3];
        controle(QStringLiteral("Qde")).visivel = atual_.Qde != 0;
        controle(QStringLiteral("Preco")).visivel = !atual_.Preco.zero();
    } else if (nome == QLatin1String("ContaInf")) {
        // Only an account of two or more items with something to add up closes with its sum.
        secao.visivel = itensConta_ >= 2 && !somaConta_.zero();
        controle(QStringLiteral("RotuloConta")).texto = QStringLiteral("Soma da Conta ") + contaAnterior_;
        controle(QStringLiteral("SomandoConta")).texto = comum::Format(somaConta_, QStringLiteral("#,##0.00"));
    } else if (secao.tipo() == comum::TipoSecao::RodapeRelatorio) {
        const QString formato = QStringLiteral("##,##0.00");
        controle(QStringLiteral("SomaPositivo")).texto = comum::Format(receitas_, formato);
        controle(QStringLiteral("SomaNegativo")).texto = comum::Format(despesas_, formato);
        // Expenses are held as a positive sum, so receipts of 1500 and expenses of 900 leave a
        // balance of 600.
        controle(QStringLiteral("SomaResultado")).texto = comum::Format(receitas_ - despesas_, formato);
    }
}

} // namespace contas
