// The register's list: its columns, the three views, the rows kept beside it, the nine sorts, and
// the two entry-frame helpers the record uses (LimpandoLancamento, CampoFaltando).
#include "Transacao.h"
#include "bank/core/SaldosBanco.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>

namespace banco {

void Transacao::Tabelando() {
    const auto centro = Qt::AlignHCenter;
    // The columns go in by position and must follow the order of the coluna constants, because
    // cells, pictures and sort keys are addressed by those numbers.
    QList<comum::ColunaLista> colunas;
    colunas << comum::ColunaLista(QStringLiteral("Tipo"), 105, Qt::AlignLeft, {}, false, QStringLiteral("TI"))
            << comum::ColunaLista(QStringLiteral("Número"), 105, Qt::AlignLeft, {}, false, QStringLiteral("NU"))
            << comum::ColunaLista(QStringLiteral("Data Emissão"), 105, Qt::AlignLeft, {}, false, QStringLiteral("EM"))
            << comum::ColunaLista(QStringLiteral("Favorecido"), 315, Qt::AlignLeft, {}, false, QStringLiteral("FA"))
            << comum::ColunaLista(QStringLiteral("Data Pagto."), 105, Qt::AlignLeft, {}, false, QStringLiteral("VE"))
            << comum::ColunaLista(QStringLiteral("Conciliado"), 65, Qt::AlignHCenter, {}, false, QStringLiteral("CO"))
            << comum::ColunaLista(QStringLiteral("Valor "), 145, Qt::AlignRight, QStringLiteral("###,##0.00"), false,
                                  QStringLiteral("VR"))
            << comum::ColunaLista(QStringLiteral("Histórico"), 315, Qt::AlignLeft, {}, false, QStringLiteral("HI"));
    // Columns 1, 2, 4 and 5 get a centred title; 3, the payee, is skipped and keeps its own.
    for (int i = 1; i <= 5; ++i)
        if (i != 3) colunas[i].alinhamentoTitulo = centro;
    // The rest, from FlagConciliado on, are untitled columns of zero width that carry values along
    // with the row without showing them.
    for (int c = coluna::FlagConciliado; c < coluna::Quantidade; ++c)
        colunas << comum::ColunaLista({}, 0, Qt::AlignLeft, {}, true);
    lista_->DefineColunas(colunas);

    // Two lines a movement: kind, number, issue date / pay date, picture, value on the left;
    // payee over history on the right.
    comum::BlocoDuasLinhas esquerdo{QStringLiteral("Esquerdo"), 315, {}};
    // Each place gives column, line, left edge and width. Both lines fill the block's 315: 105
    // three times above, and 105 + 65 + 145 below.
    esquerdo.lugares << comum::LugarCelula{coluna::Tipo, 0, 0, 105} << comum::LugarCelula{coluna::Numero, 0, 105, 105}
                     << comum::LugarCelula{coluna::Emissao, 0, 210, 105}
                     << comum::LugarCelula{coluna::Pagamento, 1, 0, 105}
                     << comum::LugarCelula{coluna::Conciliado, 1, 105, 65}
                     << comum::LugarCelula{coluna::Valor, 1, 170, 145};
    comum::BlocoDuasLinhas direito{QStringLiteral("Direito"), 315, {}};
    direito.lugares << comum::LugarCelula{coluna::Favorecido, 0, 0, 315}
                    << comum::LugarCelula{coluna::Historico, 1, 0, 315};
    lista_->DefineDuasLinhas({esquerdo, direito});

    lista_->setAlternatingRowColors(true);
    QPalette p = lista_->palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(230, 255, 255));
    lista_->setPalette(p);
    lista_->DefineMultipla(false);
}

// Writes one movement to the list and to Linhas together, which keeps row n of one equal to row n
// of the other. An index outside the rows, such as -1, asks for a new row: InsertRow decides where
// it goes and Linhas follows. The row actually used is returned.
int Transacao::PoeLinha(int linha, const LinhaBanco& valor) {
    const QString texto = TextoDaLinha(valor);
    if (linha < 0 || linha >= Linhas.size()) {
        linha = lista_->InsertRow(texto);
        Linhas.insert(linha, valor);
    } else {
        lista_->DefineList(linha, texto);
        Linhas[linha] = valor;
    }
    lista_->DefineFigura(linha, coluna::Conciliado, valor.Conciliado ? sim_ : nao_);
    return linha;
}

// Removes the row from both containers so their indexes stay aligned; an index outside the rows is
// ignored.
void Transacao::TiraLinha(int linha) {
    if (linha < 0 || linha >= Linhas.size()) return;
    lista_->RemoveRow(linha);
    Linhas.removeAt(linha);
}

void Transacao::MostraSaldos(const QString& atual, const QString& conciliado) {
    valorSaldo_[1]->setText(atual);
    valorSaldo_[0]->setText(conciliado);
}

// ---- The views ----------------------------------------------------------------------------------

namespace {

// The load's Normal sort, worked on the values before the rows are written.
Listagem Ordenada(const Listagem& l, const Ordem& ordem) {
    // Each entry of nova is the old position of the row that goes there: {2, 0, 1} puts old row 2
    // first. Rows are read from l and written to a copy, since working in place would overwrite
    // rows still to be moved. Values and texts move by the same order.
    const QList<int> nova = Reordenando(l.Linhas, ordem);
    Listagem o = l;
    for (int i = 0; i < nova.size(); ++i) {
        o.Linhas[i] = l.Linhas.at(nova.at(i));
        o.Textos[i] = l.Textos.at(nova.at(i));
    }
    return o;
}

QString NomeDaVisao(Visao visao) {
    return visao == Visao::Gerais     ? QStringLiteral("ChequesGerais")
           : visao == Visao::Emitidos ? QStringLiteral("ChequesEmitidos")
                                      : QStringLiteral("ChequesPredatados");
}

} // namespace

// Replaces the contents of the list and of Linhas in one step, for both the first load and
// CompletaLista. The texts, pictures and values must all come from the same Listagem in the same
// order.
void Transacao::poeListagem(const Listagem& l) {
    ListaInteira = l.Inteira;
    // The whole view in one fill of the list, then each row's picture in one go.
    lista_->DefineLinhas(l.Textos);
    QList<QPixmap> figuras;
    figuras.reserve(l.Linhas.size());
    for (const LinhaBanco& linha : l.Linhas)
        figuras << (linha.Conciliado ? sim_ : nao_);
    lista_->DefineFiguras(coluna::Conciliado, figuras);
    Linhas = l.Linhas;
}

void Transacao::Visualizando(Visao visao) {
    LimpandoLancamento();
    lista_->Limpa();
    Linhas.clear();
    // Assumed whole until a read says otherwise. If the read below fails, the view stays empty and
    // CompletaLista has nothing to fetch.
    ListaInteira = true;
    VisaoAtual = visao;
    // Remembers the sort this load was made with, or none when ordenaAoListar_ is off.
    // CompletaLista uses it again, so the full list continues the order of the first rows even if
    // OrdemAtual has changed since.
    ordemDaLista_.reset();
    if (ordenaAoListar_) ordemDaLista_ = OrdemAtual;
    // First rows only where a sort of them gives the first rows of the whole: by issue date first.
    const bool porData =
        !ordemDaLista_ || (ordemDaLista_->primaria.coluna == coluna::Emissao &&
                           ordemDaLista_->primaria.tipo == TipoChave::Data && !ordemDaLista_->primaria.decrescente);
    Listagem l;
    try {
        // Only the normal view in ascending issue date is cut to PrimeirosDaLista. Sorted by
        // value, for instance, the smallest amount could lie past the cut, so everything is read.
        // Cheque views are read whole too, as their count and total are shown.
        l = Listando(banco(), CodigoBanco(), visao, visao == Visao::Gerais && porData ? PrimeirosDaLista : 0);
        if (ordemDaLista_) l = Ordenada(l, *ordemDaLista_);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(NomeDaVisao(visao), e.descricao(), e.numero());
        return;
    }
    poeListagem(l);
    if (visao != Visao::Gerais) {
        QuantidadeLista = l.Quantidade;
        TotalLista = l.Total;
        saldoCheques_->setText(l.Legenda);
    }
    if (!Linhas.isEmpty()) MostrarCheque(0);
}

// Reads the rest of a view that was loaded in part, and returns at once when it is already whole.
// Sorting and reconciliation call it first because both work on all rows.
void Transacao::CompletaLista() {
    if (ListaInteira) return;
    Listagem l;
    try {
        l = Listando(banco(), CodigoBanco(), VisaoAtual);
        if (ordemDaLista_) l = Ordenada(l, *ordemDaLista_);
    } catch (const comum::ErroBanco& e) {
        // The first rows stay: what is shown goes on being browsable.
        comum::MostraErro(NomeDaVisao(VisaoAtual), e.descricao(), e.numero());
        // Marked as whole although it is not, so that each later sort does not repeat the failed
        // read and its message.
        ListaInteira = true;
        return;
    }
    // Other PCs may have written since the first rows were read: the rows are found again by code.
    auto codigoEm = [this](int linha) { return linha >= 0 && linha < Linhas.size() ? Linhas.at(linha).Codigo : 0; };
    // The row shown and the list's current row can differ, so each is remembered on its own, by
    // code; 0 stands for none. Positions would not do: two new rows ahead of row 3 make it row 5.
    const qint64 mostrado = codigoEm(LinhaAtual);
    const qint64 atual = codigoEm(lista_->ListIndex());
    const bool selecionada = atual != 0 && lista_->Selected(lista_->ListIndex());
    const int rolagem = lista_->verticalScrollBar()->value();
    poeListagem(l);
    auto linhaDe = [this](qint64 codigo) {
        if (codigo == 0) return -1;
        for (int i = 0; i < Linhas.size(); ++i)
            if (Linhas.at(i).Codigo == codigo) return i;
        return -1;
    };
    // A movement deleted meanwhile is not found and LinhaAtual becomes -1. The list's own row is
    // set again only if it was selected before.
    if (mostrado != 0) LinhaAtual = linhaDe(mostrado);
    if (const int linha = linhaDe(atual); linha >= 0 && selecionada) lista_->DefineListIndex(linha);
    // Set last, so that neither the refill nor the reselection decides where the list is scrolled
    // to.
    lista_->verticalScrollBar()->setValue(rolagem);
}

// ---- Sorting ------------------------------------------------------------------------------------

void Transacao::ReordenarLista(const QString& Ordem) {
    // An unknown key leaves OrdemAtual as it was, and the list is sorted by that again.
    if (const auto ordem = OrdemDaChave(Ordem)) OrdemAtual = *ordem;
    QApplication::processEvents();
    CompletaLista();
    // The new order is already stored, so it still applies to a later load even when there are too
    // few rows to move now.
    if (Linhas.size() < 2) return;
    const QList<int> nova = Reordenando(Linhas, OrdemAtual);

    // Whole rows move, pictures and all: no cell is rewritten or parsed again.
    const int atual = lista_->ListIndex();
    // Selection and current row are taken before Reordena, since they are positions in the old
    // order and have to be translated below.
    const QList<int> escolhidas = lista_->LinhasSelecionadas();
    const QSet<int> selecionadas(escolhidas.begin(), escolhidas.end());
    lista_->Reordena(nova);
    QList<LinhaBanco> valores;
    valores.reserve(Linhas.size());
    int novaAtual = -1;
    QList<int> novasSelecionadas;
    // Linhas is rebuilt by the same order the list has just been given. With nova {2, 0, 1} and
    // old row 0 current, the loop finds it at l = 1 and novaAtual becomes 1.
    for (int l = 0; l < nova.size(); ++l) {
        const int de = nova.at(l);
        valores << Linhas.at(de);
        if (de == atual) novaAtual = l;
        if (selecionadas.contains(de)) novasSelecionadas << l;
    }
    Linhas = valores;
    // The rows picked stay picked.
    lista_->LimpaSelecao();
    // With multiple selection each picked row is marked again. Otherwise the current row returns
    // only if it was also selected, so a sort does not select a row by itself.
    if (lista_->Multipla()) {
        for (int l : novasSelecionadas)
            lista_->DefineSelected(l, true);
    } else if (novaAtual >= 0 && novasSelecionadas.contains(novaAtual)) {
        lista_->DefineListIndex(novaAtual);
    }
}

// ---- The entry frame's helpers ------------------------------------------------------------------

void Transacao::LimpandoLancamento() {
    for (comum::CaixaEntrada* c : textoC_)
        c->DefineTexto({});
    vrCheque_->Limpa();
    // The option alone: a kind's defaults would fill the boxes just emptied.
    tipo_[0]->setChecked(true);
    for (QCheckBox* c : checa_)
        c->setChecked(false);
}

// Gathers the frame into a Movimento without changing it. The box indexes are fixed: 0 number, 1
// issue date, 2 payee, 3 payment date, 6 history. Boxes 4 and 5 are left to CategoriasDigitadas.
Movimento Transacao::LancamentoDigitado() const {
    Movimento m;
    m.CodigoBanco = CodigoBanco();
    const int tipo = TipoEscolhido();
    // With no option chosen TipoEscolhido is negative, and the first kind is taken instead.
    m.Tipo = OperacaoDe(tipo < 0 ? 0 : tipo);
    m.NumCheque = textoC_[0]->Texto();
    m.DataEmissao = textoC_[1]->ValorData();
    m.Favorecido = textoC_[2]->Texto();
    m.DataPagamento = textoC_[3]->ValorData();
    m.Historico = textoC_[6]->Texto();
    m.Valor = vrCheque_->ValorMoeda();
    m.Conciliado = checa_[0]->isChecked();
    m.Nominal = checa_[1]->isChecked();
    m.Cruzado = checa_[2]->isChecked();
    return m;
}

NomesCategoria Transacao::CategoriasDigitadas() const {
    return NomesCategoria{textoC_[4]->Texto(), textoC_[5]->Texto()};
}

void Transacao::CampoFaltando(int& Campo) {
    // The banco:: prefix is needed: inside the class the plain name finds this method and hides
    // the free function of the same name.
    const CampoMovimento falta = banco::CampoFaltando(LancamentoDigitado(), CategoriasDigitadas());
    // The value box answers as 9, the boxes by their index.
    Campo = falta == CampoMovimento::Valor ? 9 : static_cast<int>(falta);
}

} // namespace banco
