/*
 * Takes a snapshot of the sale on screen as one VendaMesclagem value. Header fields, totals and
 * payment terms are read from the controls, while the customer code comes from the record behind
 * the screen. Item and instalment rows are walked in grid order; each uses its hidden index to
 * find the record's line and falls back to the cell texts when there is none. Nothing on the form
 * is changed.
 */
#include "core/DocumentoVenda.h"
#include "core/VendaMesclagem.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include "ui/RegistroVenda.h"
#include "ui/VendForm.h"
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace vendas {

namespace {

// The line index a grid row carries in its last cell (ListaProd 10, Lista 6); 0 when none.
int Indice(const comum::ListaLinhas& lista, int coluna, int linha) {
    // Blanks around the number are dropped: " 3 " gives 3, while an empty or non-numeric cell
    // gives 0.
    bool ok = false;
    const int i = lista.ColList(coluna, linha).trimmed().toInt(&ok);
    return ok ? i : 0;
}

} // namespace

VendaMesclagem VendForm::VendaNaTela() const {
    VendaMesclagem v;
    v.ModoPedido = ModoPedido;
    // May be null: the customer code is then 0 and every row is read from its cells.
    const RegistroVenda* r = registro();
    v.CodigoCliente = r ? r->CodigoClienteAtual : 0;
    v.DataDocumento = TextoC(0)->Texto();
    v.Endereco = TextoC(4)->Texto();
    v.Bairro = TextoC(5)->Texto();
    v.Cidade = TextoC(6)->Texto();
    v.Estado = TextoC(7)->Texto();
    v.TempoEntrega = TextoC(8)->Texto();
    v.Encarregado = TextoC(9)->Texto();
    v.FoneContato = TextoData()->Texto();
    v.Descricao = Descricao()->toPlainText();
    v.NumeroDocumento = NumeroDocumento()->Texto();
    v.Vendedor = ComboVendedor()->Texto();
    v.DataValidade = DataValidade()->Texto();
    // The first checked option wins, as 0, 1 or 2; with none checked LocalEntrega keeps its
    // initial value.
    for (int i = 0; i < 3; ++i)
        if (OpcaoEntrega(i)->isChecked()) {
            v.LocalEntrega = i;
            break;
        }

    // The items and instalments in the grids' order: a removed line is no longer a row.
    const comum::ListaLinhas& prods = *ListaProd();
    for (int linha = 0; linha < prods.ListCount(); ++linha) {
        const int i = Indice(prods, 10, linha);
        // The null test must come first, and Existe guards the lookup against an index the record
        // does not hold.
        if (r && r->VetorProd.Existe(i)) {
            const RegProd& p = r->VetorProd[i];
            v.Itens.append({p.NomeProduto, p.NomeUnidade, p.QdeComprada, p.PrecoUnit, p.ValorItem, p.NomeLinha});
        } else {
            // ColList takes the column before the row. A cell that cannot be read as a number
            // counts as 0, so the row is still included.
            v.Itens.append(
                {prods.ColList(0, linha), prods.ColList(1, linha), LeNumeroCelula(prods.ColList(2, linha)).value_or(0),
                 comum::Moeda::deDouble(LeNumeroCelula(prods.ColList(3, linha)).value_or(0)),
                 comum::Moeda::deDouble(LeNumeroCelula(prods.ColList(5, linha)).value_or(0)), prods.ColList(9, linha)});
        }
    }
    const comum::ListaLinhas& pagtos = *Lista();
    for (int linha = 0; linha < pagtos.ListCount(); ++linha) {
        const int i = Indice(pagtos, 6, linha);
        if (r && r->VetorPagto.Existe(i))
            v.Parcelas.append({r->VetorPagto[i].DataVencto, r->VetorPagto[i].ValorPagto});
        else
            v.Parcelas.append({pagtos.ColList(0, linha),
                               comum::Moeda::deDouble(LeNumeroCelula(pagtos.ColList(5, linha)).value_or(0))});
    }

    // Totals are copied from their fields, not summed again from the rows gathered above.
    v.TotalItens = Custo(2)->ValorMoeda();
    v.Desconto = Custo(3)->ValorMoeda();
    v.TotalVenda = Custo(4)->ValorMoeda();
    v.Acrescimo = Acrescimo()->ValorMoeda();
    v.Frete = Frete()->ValorMoeda();
    v.Entrada = Entrada(4)->isChecked();
    // Boxes 41 to 44 fill slots 0 to 3; a missing box leaves its slot untouched.
    for (int k = 0; k < 4; ++k)
        if (const comum::CaixaEntrada* d = Dias(41 + k)) v.Dias[static_cast<size_t>(k)] = d->Texto();
    // Parcela counts from 1, the slots from 0: Parcela(5) goes to slot 4.
    for (int k = 0; k < 5; ++k)
        v.Percentuais[static_cast<size_t>(k)] = Parcela(k + 1)->Texto();
    return v;
}

} // namespace vendas
