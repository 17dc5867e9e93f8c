#pragma once
// The editing side of the products window: insert, alter, save, cancel and delete of lines,
// products and inputs, with the record fields, prices and composition entry.
// Split by concern: Catalogo.cpp (alter, view, insert, validation, closing, the checks of the
// fixed lines), CatalogoCampos.cpp (field handlers), CatalogoComposicao.cpp (composition entry),
// CatalogoListas.cpp (pick lists, line lists, tab changes, units), CatalogoPrecos.cpp (price
// fields and the cost of the product on screen), CatalogoGravacao.cpp (save and delete).
#include "ui/NovaLinha.h"
#include <QObject>
#include <QString>
#include <QWidget>
#include <memory>

namespace comum {
class CaixaEntrada;
}

namespace produtos {

class Produtela;

// The numeric key rule of the rate, volume, stock and quantity fields: a point becomes the
// decimal comma, digits and control codes 0 to 13 pass, a comma only while `texto` holds none;
// every other key is dropped (codigo 0).
void TeclaNumerica(int& codigo, const QString& texto);

// Shown by the window's own choice (the Visible of the design), whether or not the window is on
// screen yet.
inline bool Visivel(const QWidget* w) {
    return w && !w->isHidden();
}

// The first nine characters that mark a header of the grouped product list.
bool EhCabecalhoProduto(const QString& texto);

class Catalogo : public QObject {
    Q_OBJECT
public:
    explicit Catalogo(Produtela& janela);
    ~Catalogo() override;

    void IncluindoRegistro();            // ID_Incluir
    void Alterando();                    // ID_Alterar
    void Excluindo();                    // ID_Excluir
    void VerificandoRegistro(int Botao); // ID_Gravar 0, ID_Cancelar 1
    void Visualizando();
    // Closing while a record is edited asks "Grava antes de Encerrar?"; false keeps the window.
    bool PodeFechar();

    // The save of the record on screen; true when it was written and the window is back in view.
    bool GravandoRegistro();
    // The position bookkeeping and the questions of a move, update, delete or close of the data
    // of mode Index (0 products, 1 lines). Save says the record holds unsaved changes; set to
    // false to drop them.
    void Validate(int Index, int Action, bool& Save);

    // 0 free, 1 essential, 2 cement line, 3 additive that a mix uses; for the record on screen.
    int PodeMexerProduto();
    // Whether the product being inserted or altered may be composite.
    bool VerificaOpcao();

    // Pick lists and line lists.
    void ProdutosDaLinha(qint64 CodigoLinha, bool ParaComponente);
    void ListandoProdutos();
    void SelecionandoProduto();
    void TodasAsLinhas(bool EhInsumo, const QString& NomeCampo);
    void LinhasTodas();
    // A line or name list read again as it opens, so a line or a product another program added
    // is offered: the entries of the kind and line the boxes beside it show; its text stays.
    void ReleLista(comum::CaixaEntrada* caixa);
    void SaidaLinha();
    void AchaLucro(const QString& NomeLinha);
    void Pasta_Mudou(int aba);

    // Units.
    bool UnidadeCorreta();
    void VerificaUnidade();

    // Composition entry.
    void BotaoComp_Click(int indice);
    void ComboC_Escolheu(int indice);
    // The line and the name of a component typed instead of picked.
    void LinhaDoComponenteDigitada();
    void NomeDoComponenteDigitado();
    bool EntradaCompAberta() const;
    void LimpaComponente();
    int PodeGravarComp();
    int AcharNaLista(const QString& NomeComponente, const QString& CodComp);

    // Prices.
    void TextoC_Mudou(int indice);
    void ValoresAntigos();
    void CentroDeCustos();

    // Field handlers.
    void ComboT_Mudou();
    void ComboL_Mudou();
    void ComboL_Saiu();
    void ComboI_Mudou();
    void ComboLin_Mudou();
    void ComboU_Focou();
    void ComboU_Mudou();
    void Composto_Click();
    void ComboP_Escolheu();
    void ComboP_Saiu();
    void Text_Focou(int indice);
    void Text_Mudou(int indice);

    // The new-line dialog, created on first use and kept.
    NovaLinha& DialogoNovaLinha();

    // State kept while a record is edited.
    qint64 CodigoProdutoAnterior = 0; // the product to go back to
    qint64 CodigoLinhaAnterior = 0;   // the line to go back to
    QString NomeAnterior;             // the name when the edit began
    int SituacaoNome = 0;             // -1 may be saved, 0 no verdict, 1 already registered, 2 missing
    qint64 LinhaProduto = 0;          // the line of the product being inserted or altered
    bool CompostoAntigo = false;
    QString LucroRefAntigo, ImpostoAntigo, PerdaAntiga;
    bool NomeTravado = false; // the rename of this alteration was refused
    double PesoTraco = 0, CustoTraco = 0;
    // The line defaults last read by AchaLucro.
    double LucroPadrao = 0, ImpostoPadrao = 0, PerdaPadrao = 0;
    bool LinhaAchada = false;
    // Composition entry.
    bool EntradaNova = true; // the entry opened by "Inserir" (else by "Alterar")
    QString UltimoTipoComp, UltimaLinhaComp;
    qint64 LinhaDaLista = 0; // the line whose products the pick lists hold
    // Prefills of the next new record.
    QString UltimoTipo, UltimaLinha, UltimoTipoLinha;
    bool UltimoComposto = false;
    int CampoPrecoFocado = -1;

private:
    void ligaCampos();
    void focaPrimeiraAba();
    void aplicaPadroesDaLinha();
    void mudaPreco(int indice, double valor);
    bool defineTextoC(int indice, double valor);
    void recusaFaixa();
    void composto_Aplica(bool marcado);
    void gravaComponente();
    void alteraComponente();
    void cancelaComponente();
    void excluiComponente();
    void ExcluindoProduto();
    void ExcluindoLinha();
    qint64 achaLinha(const QString& nome, bool insumo);
    void linhasAgrupadas(comum::CaixaEntrada* linha);
    qint64 criaLinha(const ResultadoNovaLinha& r);
    int tipoInsumo();

    Produtela& janela_;
    std::unique_ptr<NovaLinha> novaLinha_;
    bool recusandoComposto_ = false;
    bool recalculando_ = false;
    bool abrindoNovaLinha_ = false;
};

} // namespace produtos
