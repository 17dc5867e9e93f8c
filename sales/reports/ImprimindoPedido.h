#pragma once
// The quote or order of the sales screen drawn on the A4 form page: company stamp, title box,
// customer block, products and services (description and product table), total in words,
// payment, delivery and the bottom stamp with its signature lines. Plain values in, a Documento
// out; the form window (sales/ui/ImpPedido) reads the screen and the database into the values.
//
// Positions are millimetres from the paper's top-left corner, given to the composer as measure
// texts made by Troca ("30.5mm").
#include "core/Extenso.h"
#include "core/Moeda.h"
#include "reports/Documento.h"
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace comum {
class BancoDados;
class Compositor;
} // namespace comum

namespace vendas {

// The company texts of DadosEmpresa as stored (masked fields keep their "_" placeholders).
struct EmpresaFormulario {
    QString Nome, Endereco, Bairro, Cep, Cidade, Estado, Telefone, Fax, IE, CGC;
};
// Empty values when there is no company row.
EmpresaFormulario LeEmpresaFormulario(comum::BancoDados& banco);

// The customer block: the billing (business) address, the city already named.
struct ClienteFormulario {
    QString Nome, Fone, EndCom, BairroCom, NomeCidadeCom, EstadoCom, CepCom, CGC, IE;
    bool PessoaFisica = false; // Null reads as false
};
// The customer of the code (Tipo 0) with its billing city named; nullopt when there is none.
// Throws comum::ErroBanco.
std::optional<ClienteFormulario> LeClienteFormulario(comum::BancoDados& banco, qint64 codigo);

// The catalogue record of an item, matched by product and line name.
struct ProdutoCatalogo {
    bool encontrado = false;
    QString NomeProduto;
    std::optional<double> Peso; // empty when Null
};
using BuscaCatalogo = std::function<ProdutoCatalogo(const QString& nomeProduto, const QString& nomeLinha)>;
// Products joined with their line, by both names as data. Throws comum::ErroBanco.
BuscaCatalogo CatalogoDoBanco(comum::BancoDados& banco);

// An item as the sales screen's item list shows it (columns 0, 1, 2, 3, 4 and 9).
struct ItemFormulario {
    QString NomeProduto, Unidade, Quantidade, PrecoUnit, Imposto, NomeLinha;
};

// An instalment of the schedule on screen.
struct ParcelaFormulario {
    QString DataVencto; // "dd-mm-yyyy"
    comum::Moeda Valor;
};

// The sale on screen: the stored record's fields and the screen's texts, as the window holds them.
struct VendaFormulario {
    bool ModoPedido = false;
    // Stored record
    QString NumeroDocumento; // the seven characters
    QDate DataDocumento;
    QDate DataValidade;
    QString Endereco, Bairro, NomeCidade, Estado; // work site, the city already named
    // Screen
    QString DataValidadeTexto; // as the date box shows it
    QString TempoEntrega;      // days, as typed
    QString Encarregado;
    QString FoneContato;   // masked text
    int LocalEntrega = -1; // the delivery option selected, -1 none
    QString Descricao;
    comum::Moeda Total, Desconto, Acrescimo, Frete;
    QList<ParcelaFormulario> Parcelas;
    bool Entrada = false;          // down payment ticked on the custom payment form
    std::array<QString, 4> Dias{}; // its day boxes of instalments 1 to 4
    QString ClienteAtual;
    QString CaminhoLogo;
    QList<ItemFormulario> Itens;
};

// The window's options.
struct OpcoesFormulario {
    bool ComPreco = true;
    bool Tabela = true;
    bool Descricao = true;
};

struct DadosFormulario {
    EmpresaFormulario empresa;
    ClienteFormulario cliente;
    VendaFormulario venda;
    comum::NomesMoeda moedas;
    OpcoesFormulario opcoes;
    BuscaCatalogo catalogo; // none: every product counts as not found
};

// Band colours of the title bands.
inline const QColor CorOrcamento(255, 251, 157); // light yellow
inline const QColor CorPedido(204, 255, 255);    // light cyan

// "30.5mm": the number with a decimal point, whatever the locale.
QString Troca(double Valor);

// Draws the page set of one quote or order. Each step is guarded: one that fails is skipped
// and the drawing goes on. The product table may add continuation pages.
class FormularioPedido {
public:
    FormularioPedido(comum::Compositor& papel, const DadosFormulario& dados);

    void Imprimindo();
    void ImprimindoRelacao();
    // Outline with rounded top corners (radius 4.5 mm); leaves the pen black and the fill off.
    void DesenhaCarimbo(double X, double Y, double Largura, double Altura);
    // Titled box from 26 to 201 mm, Topo to Topo + 6 + Altura, its 6 mm band in CorFaixa.
    void DesenhaRotulo(double Topo, double Altura, const QString& Titulo);

    QColor CorFaixa;
    double TamanhoFonte = 10;
    double FimTabela = 0;
    double LinhasTabela = 0;

private:
    void texto(const QString& t, double x, double y, double largura, double altura);
    void Alinha(comum::Alinhamento h, comum::AlinhamentoVertical v);
    void linha(double x1, double y1, double x2, double y2);
    void passo(const char* nome, const std::function<void()>& corpo);
    void verificaPagina(const QString& formato, const QString& linha, bool& continuacao);

    comum::Compositor& papel_;
    const DadosFormulario& d_;
    double topoTabela_ = 0;   // twips
    double alturaTabela_ = 0; // twips of the rows added on this page, header included
    double alturaCabecalho_ = 0;
    int quebras_ = 0;
    comum::Alinhamento alinhaH_ = comum::Alinhamento::Esquerda;
    comum::AlinhamentoVertical alinhaV_ = comum::AlinhamentoVertical::Topo;
};

// The page set of the quote or order, ready for the viewer.
comum::Documento ImprimindoPedido(const DadosFormulario& dados);

} // namespace vendas
