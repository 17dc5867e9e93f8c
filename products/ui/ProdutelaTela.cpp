// Screen states and modes, and the view-side procedures the display and the catalog share.
#include "Produtela.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/GravandoLinha.h"
#include "core/ImpressaoDocumento.h"
#include "core/Listas.h"
#include "core/Programa.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "ui/BarraComandos.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/Custos.h"
#include "ui/ListaLinhas.h"
#include "ui/ProcuraNaLista.h"
#include "ui/Twips.h"
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <optional>

namespace produtos {

namespace {

// A null pointer counts as not shown. isHidden is true only for a widget hidden itself, so one
// whose parent has not appeared yet still counts as shown, which isVisible would deny.
bool Mostrado(const QWidget* w) {
    return w && !w->isHidden();
}

} // namespace

// Sets up the current panel for viewing, inserting or altering. ModoTela picks the panel (0
// products, 1 lines), so it must be set before the call, as ModoProdutos and ModoLinhas do. A
// state with any other name returns before anything is touched, menus included.
void Produtela::MudandoTela(const QString& estado) {
    const bool ver = estado == QLatin1String("Visualizar");
    const bool inserir = estado == QLatin1String("Inserir");
    const bool alterar = estado == QLatin1String("Alterar");
    if (!ver && !inserir && !alterar) return;
    // Editing, reports and viewing are offered only while nothing is being entered; Gravar and
    // Cancelar take the opposite value, so the two groups are never enabled together by this
    // method.
    for (const char* id : {"ID_Editar", "ID_Relatórios", "ID_Visualizar"})
        menu_->Habilita(QString::fromUtf8(id), ver);
    menu_->Habilita(QStringLiteral("ID_Gravar"), !ver);
    menu_->Habilita(QStringLiteral("ID_Cancelar"), !ver);

    using comum::CaixaEntrada;
    if (ModoTela == 0) {
        if (ver) {
            // The choosing combos give way to plain boxes while viewing; text_[1] stands where
            // comboP_ is used in the other two states.
            for (QWidget* c : {comboL_, comboU_, comboP_, comb5_})
                c->hide();
            composto_->setEnabled(false);
            for (CaixaEntrada* t : text_)
                t->DefineTravada(true);
            for (comum::CampoNumero* c : textoC_)
                c->setReadOnly(true);
            text_[0]->show();
            text_[1]->show();
            for (int i : {3, 6}) {
                text_[size_t(i)]->DefineTravada(true);
                // The loop above has already locked these two with the rest. What they need
                // besides is their list closed, since the entry states give them the Data style.
                text_[size_t(i)]->FechaLista();
            }
            HabilitaComponente(false);
            for (QPushButton* b : botaoComp_)
                b->setEnabled(false);
            // comboT_ offers a list only while inserting. Altering does not touch it, so it keeps
            // the plain style and the lock set here.
            comboT_->DefineEstilo(CaixaEntrada::Simples);
            comboT_->DefineTravada(true);
            comboL_->hide();
            comboP_->hide();
            rotuloEstoque_->setText(QStringLiteral("Est.Fisico"));
        } else if (inserir) {
            for (QWidget* c : {comboL_, comboU_, comboP_, comb5_})
                c->show();
            comb5_->setEnabled(false);
            composto_->setEnabled(true);
            // Goes through limpaPrecos rather than clearing each field, so the emptying is not
            // taken for typed prices and the base of the next recomputation returns to zero.
            limpaPrecos();
            for (comum::CampoNumero* c : textoC_)
                c->setReadOnly(false);
            for (CaixaEntrada* t : text_) {
                t->DefineTexto({});
                t->DefineTravada(false);
            }
            text_[0]->hide();
            text_[1]->hide();
            text_[4]->show();
            // text_[4] and comb5_ both start disabled in a new product; when altering, both follow
            // whether text_[5] is enabled.
            text_[4]->setEnabled(false);
            for (int i : {3, 6}) {
                text_[size_t(i)]->show();
                text_[size_t(i)]->setEnabled(true);
            }
            text_[7]->show();
            for (int i : {8, 9}) {
                text_[size_t(i)]->show();
                text_[size_t(i)]->setEnabled(true);
            }
            for (int i : {3, 6})
                text_[size_t(i)]->DefineEstilo(CaixaEntrada::Data);
            HabilitaComponente(false);
            comboT_->DefineEstilo(CaixaEntrada::Lista);
            comboT_->DefineTravada(false);
            rotuloEstoque_->setText(QStringLiteral("Est.Inicial"));
        } else {
            comboL_->hide();
            for (QWidget* c : {comboP_, comboU_, comb5_})
                c->show();
            for (comum::CampoNumero* c : textoC_)
                c->setReadOnly(false);
            for (int i = 0; i <= 8; ++i)
                text_[size_t(i)]->DefineTravada(false);
            // Has to follow the loop, which has just unlocked it: when altering, text_[0] is shown
            // but cannot be changed.
            text_[0]->DefineTravada(true);
            text_[0]->show();
            text_[1]->hide();
            text_[3]->show();
            text_[4]->show();
            text_[4]->setEnabled(text_[5]->isEnabled());
            for (int i : {6, 7, 8, 9})
                text_[size_t(i)]->show();
            comb5_->setEnabled(text_[5]->isEnabled());
            for (int i : {3, 6}) {
                text_[size_t(i)]->DefineTravada(false);
                text_[size_t(i)]->DefineEstilo(CaixaEntrada::Data);
            }
            HabilitaComponente(false);
            // Stays false when the cursor has no current row or the read fails, so composto_ is
            // then left enabled. Only a product read as essential has it disabled.
            bool essencial = false;
            try {
                comum::Cursor& d = Dados(0);
                if (!d.BOF() && !d.EOF()) essencial = d.logico(QStringLiteral("Essencial"));
            } catch (const comum::ErroBanco&) {
                // No current product: nothing makes it essential.
            }
            composto_->setEnabled(!essencial);
            // Has to come after the loop that opened all the price fields: with composto_ checked,
            // the first of them goes back to read-only while the others stay open.
            textoC_[0]->setReadOnly(composto_->isChecked());
            rotuloEstoque_->setText(QStringLiteral("Est.Fisico"));
        }
    } else if (ModoTela == 1) {
        if (ver) {
            comboLin_->hide();
            for (CaixaEntrada* t : textoL_)
                t->DefineTravada(true);
            dataDuvavoza_->DefineTravada(true);
            dataDuvavoza_->FechaLista();
            // comboI_ holds the line's kind, Insumo or Produto. It can be chosen only while
            // inserting; viewing and altering both show it plain and locked.
            comboI_->DefineEstilo(CaixaEntrada::Simples);
            comboI_->DefineTravada(true);
        } else if (inserir) {
            for (CaixaEntrada* t : textoL_)
                t->DefineTravada(false);
            comboI_->DefineEstilo(CaixaEntrada::Lista);
            comboI_->DefineTravada(false);
            dataDuvavoza_->DefineTravada(false);
            dataDuvavoza_->DefineEstilo(CaixaEntrada::Data);
        } else {
            for (CaixaEntrada* t : textoL_)
                t->DefineTravada(false);
            dataDuvavoza_->DefineTravada(false);
            dataDuvavoza_->DefineEstilo(CaixaEntrada::Data);
            comboLin_->show();
            comboI_->DefineEstilo(CaixaEntrada::Simples);
            comboI_->DefineTravada(true);
        }
    }
}

// Switches the window to the products. The mode is set first because MudandoTela reads it, and the
// panel is changed before the bars are adjusted to it. With no products the panel still appears,
// but no record or position is shown.
void Produtela::ModoProdutos() {
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    ModoTela = 0;
    MudandoTela(QStringLiteral("Visualizar"));
    painelAtual_ = pasta_;
    pasta_->show();
    linhas_->hide();
    ChecaProduto(true);
    AjustandoBarras(pasta_, true);
    HabilitandoMenus(true);
    if (TotalPorModo[0] <= 0) return;
    try {
        comum::Cursor& d = Dados(0);
        // The current product may have gone since it was last shown; the first one then takes its
        // place.
        if (!d.FindFirst(QStringLiteral("CodigoProduto = ?"), {ProdutoAtual})) d.MoveFirst();
        // The stored position counts from one: an AbsolutePosition of 0 is kept as 1.
        PosicaoModo[0] = d.AbsolutePosition() + 1;
        // Read back from the row reached, because after MoveFirst it is not the product that was
        // looked for.
        ProdutoAtual = d.inteiro(QStringLiteral("CodigoProduto"));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Duvavoza de Produtos"), e.descricao(), e.numero());
        return;
    }
    MostrandoRegistro();
    MostrandoPosicao();
}

// The counterpart of ModoProdutos for the lines, with the same order of steps: mode, state,
// panels, bars, menus, then position. The filter rows are closed while the product mode is still
// set, and ChecaProduto(false) disables the filter command so that they are not opened from it
// here.
void Produtela::ModoLinhas() {
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    // Filtered browsing works on products only.
    if (FiltroVisivel()) MoveFiltroVer(pasta_, false);
    ModoTela = 1;
    MudandoTela(QStringLiteral("Visualizar"));
    painelAtual_ = linhas_;
    pasta_->hide();
    linhas_->show();
    ChecaProduto(false);
    AjustandoBarras(linhas_, true);
    HabilitandoMenus(true);
    if (TotalPorModo[1] <= 0) return;
    try {
        comum::Cursor& d = Dados(1);
        if (!d.FindFirst(QStringLiteral("CodigoLinha = ?"), {LinhaAtual})) d.MoveFirst();
        PosicaoModo[1] = d.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Duvavoza de Linhas"), e.descricao(), e.numero());
        return;
    }
    MostrandoPosicao();
}

// Requeries before counting, so the number is that of the rows stored now and not of those read
// earlier. The catch takes every exception, not only database errors.
int Produtela::ContandoRegistros(int modo) {
    // Never fails: a count that cannot be taken is 0.
    try {
        comum::Cursor& d = Dados(modo);
        d.Requery();
        return d.RecordCount();
    } catch (...) {
        return 0;
    }
}

// Checks the typed product name against the list in comboP_. Returns -1 when the name is free or
// is the product's own, and 1 when it is already listed. The caller's veredito comes back
// unchanged when comboP_ is hidden, or when a listed name is found with no insertion or alteration
// under way.
int Produtela::ConferindoNome(int veredito) {
    if (comboP_->isHidden()) return veredito;
    const QString nome = comboP_->Texto();
    if (comum::ProcuraNaLista(*comboP_, nome) < 1) {
        // A name not in the list is copied to text_[1], the box that shows it once comboP_ is
        // hidden.
        text_[1]->DefineTexto(nome);
        return -1;
    }
    const comum::Programa& p = comum::programa();
    if (p.EstaInserindo) return 1;
    // Both sides are trimmed, so retyping the old name with a space at the end is no change:
    // NomeAntigo "Bolo" against "Bolo " gives -1, while another listed name gives 1.
    if (p.EstaAlterando) return nome.trimmed() != NomeAntigo.trimmed() ? 1 : -1;
    return veredito;
}

void Produtela::LimpandoCampos() {
    for (comum::CaixaEntrada* c : comboC_)
        c->DefineTexto({});
    for (comum::CaixaEntrada* t : text_)
        t->DefineTexto({});
    limpaPrecos();
    for (comum::CaixaEntrada* c : {qde_, nomeUnid_, comboP_, comboU_})
        c->DefineTexto({});
    // Selected after the texts are cleared, so the clearing does not undo it. For comb5_ the order
    // is reversed below: its text is emptied after the selection.
    comboU_->DefineSelecionado(0);
    comb5_->DefineSelecionado(0);
    // No mix chosen means no mix shown: a new product must not inherit the last one's.
    comb5_->DefineTexto({});
    composto_->setChecked(false);
    comboL_->DefineTexto({});
    comboT_->DefineTexto({});
    comboP_->hide();
}

void Produtela::limpaPrecos() {
    // Under the price-field guard: emptying the fields is no price typed, nothing to recompute.
    const bool guarda = RestaurandoPrecos;
    RestaurandoPrecos = true;
    for (comum::CampoNumero* c : textoC_)
        c->Limpa();
    // Puts back the value found on entry, not false: a caller that already held the guard still
    // holds it after this call.
    RestaurandoPrecos = guarda;
    // What the fields hold now is the base of the next recomputation.
    PrecosAnteriores.fill(0);
}

// Fills the line panel from the current line. The fields are emptied first, so whatever cannot be
// read shows blank and not the previous line's value. The row is read again from the database
// where possible; the list's own copy is the fallback.
void Produtela::MostrandoLinha() {
    comboI_->DefineTexto({});
    for (comum::CaixaEntrada* t : textoL_)
        t->DefineTexto({});
    dataDuvavoza_->DefineTexto({});
    // Each value on its own: a field that cannot be read stays empty and the next one is shown.
    const auto passo = [](const auto& f) {
        try {
            f();
        } catch (...) {
        }
    };
    // Emptied before any early return or failed read, so a fingerprint of the line shown before is
    // never left beside this one.
    ImpressaoLinha.clear();
    if (!TemDados(1)) return;
    // The line as stored now and its fingerprint, read as one moment (the list's copy may be older).
    std::optional<comum::LeituraUnica> leitura;
    // Declared after leitura, so it is destroyed first: the cursor is gone before the read it
    // belongs to ends.
    std::optional<comum::Cursor> agora;
    passo([&] {
        comum::Cursor& lista = Dados(1);
        if (lista.BOF() || lista.EOF()) return;
        const qint64 codigo = lista.inteiro(QStringLiteral("CodigoLinha"));
        // Opened before both the fingerprint and the row are read. If either were read outside it,
        // a change saved in between could leave the fingerprint describing values other than those
        // on screen.
        leitura.emplace(banco());
        ImpressaoLinha = comum::ImpressaoDocumento(banco(), FormaLinha(), codigo);
        comum::FonteCursor fonte = FonteLinhas();
        fonte.onde = QStringLiteral("CodigoLinha = ?");
        fonte.parametros = {codigo};
        agora.emplace(banco(), fonte);
        // The line is no longer stored: drop the empty cursor so that the fields come from the
        // list's copy.
        if (agora->EOF()) agora.reset();
    });
    comum::Cursor& d = agora ? *agora : Dados(1);
    passo([&] {
        comboI_->DefineTexto(d.logico(QStringLiteral("Insumo")) ? QStringLiteral("Insumo") : QStringLiteral("Produto"));
    });
    passo([&] { textoL_[0]->DefineTexto(d.texto(QStringLiteral("NomeLinha"))); });
    const char* taxas[] = {"LucroRef", "Imposto", "Perda"};
    for (int i = 0; i < 3; ++i) {
        passo([&] {
            const double v = d.real(QString::fromLatin1(taxas[i]));
            // The rates go to boxes 1 to 3, since box 0 has the name: Imposto, at i = 1, lands in
            // textoL_[2]. A zero rate is shown as an empty box.
            textoL_[size_t(i + 1)]->DefineTexto(v == 0 ? QString() : comum::TextoBR(v));
        });
    }
    passo([&] { dataDuvavoza_->DefineData(d.data(QStringLiteral("DataCriacao"))); });
}

// The editing popup is offered while either browse row, the normal or the filtered one, is
// showing; otherwise the file popup.
QString Produtela::PopupDoMenu() const {
    return (Mostrado(Movimento(0)) || Mostrado(MoveFiltro(0))) ? QStringLiteral("ID_EditarE")
                                                               : QStringLiteral("ID_ArquivoE");
}

// controleMenu_ names the control the popup was opened for, and only while AbrePopup runs; it is
// cleared on return so a later command does not act on a stale control.
void Produtela::MenuBotao(QWidget* controle) {
    controleMenu_ = controle;
    menu_->AbrePopup(PopupDoMenu());
    controleMenu_ = nullptr;
}

// Copies a row of the component list into the entry fields. The list holds name, quantity, unit
// and product code in columns 0 to 3. An index outside the list is ignored, and a database error
// is reported but the three listed texts are still shown.
void Produtela::MostrarComp(int linha) {
    if (linha < 0 || linha >= lista_->ListCount()) return;
    try {
        const qint64 codigo = lista_->ColList(3, linha).trimmed().toLongLong();
        // A component gone from the products keeps the kind and line shown before.
        if (const std::optional<qint64> linhaProduto = LinhaDoProduto(banco(), codigo)) {
            comum::Cursor& linhas = Dados(1);
            // This moves the shared cursor of the lines, the same one the line mode browses;
            // ModoLinhas searches for LinhaAtual again on entry.
            if (linhas.FindFirst(QStringLiteral("CodigoLinha = ?"), {*linhaProduto})) {
                comboC_[1]->DefineTexto(linhas.texto(QStringLiteral("NomeLinha")));
                comboC_[0]->DefineTexto(linhas.logico(QStringLiteral("Insumo")) ? QStringLiteral("Insumo")
                                                                                : QStringLiteral("Produto"));
            }
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Mostrar Componente"), e.descricao(), e.numero());
    }
    comboC_[2]->DefineTexto(lista_->ColList(0, linha));
    qde_->DefineTexto(lista_->ColList(1, linha));
    nomeUnid_->DefineTexto(lista_->ColList(2, linha));
    lista_->DefineListIndex(linha);
}

// Switches the component fields between browsing and entry. The first two buttons serve both:
// Inserir and Alterar become Gravar and Cancelar, and the third is hidden during entry. In product
// mode MudandoTela calls it with false in every state, so a change of state always ends on the
// browsing labels.
void Produtela::HabilitaComponente(bool habilita) {
    for (comum::CaixaEntrada* c : comboC_)
        c->setEnabled(habilita);
    qde_->setEnabled(habilita);
    nomeUnid_->setEnabled(habilita);
    botaoComp_[0]->setText(habilita ? QStringLiteral("Gravar") : QStringLiteral("Inserir"));
    botaoComp_[1]->setText(habilita ? QStringLiteral("Cancelar") : QStringLiteral("Alterar"));
    botaoComp_[2]->setVisible(!habilita);
    // While a component is entered the list keeps its selected row.
    lista_->DefineSomenteLeitura(habilita);
}

// Centres the visible panel, leaving room below for a row of browse buttons. Returns quietly while
// the panels are not built or neither is shown.
void Produtela::Refrescando() {
    if (!central_ || !pasta_ || !linhas_) return;
    const int largura = central_->width(), altura = central_->height();
    QPushButton* m0 = Movimento(0);
    const int alturaBotao = m0 ? m0->height() : comum::EmPixels(288);
    QWidget* painel = Mostrado(linhas_) ? static_cast<QWidget*>(linhas_) : Mostrado(pasta_) ? pasta_ : nullptr;
    if (!painel) return;
    const int w = painel->width(), h = painel->height();
    // With an area of 800 by 600, a panel of 600 by 500 and buttons 20 high, the corner goes to
    // (100, 40). A panel larger than the area is held at 0, so its top left stays in sight.
    painel->move(std::max(0, (largura - w) / 2), std::max(0, (altura - h - alturaBotao) / 2));
    // The browse rows follow the panel they were laid under.
    if (movimento_) movimento_->Reposiciona();
    painel->update();
}

void Produtela::HabilitandoMenus(bool habilita) {
    menu_->Habilita(QStringLiteral("ID_Atualizar"), habilita);
    menu_->Habilita(QStringLiteral("ID_Editar"), habilita);
    menu_->Habilita(QStringLiteral("ID_Relatórios"), habilita);
    // Has to come last: with MortosCarregados set, updating stays disabled even when the menus are
    // enabled.
    if (MortosCarregados) menu_->Habilita(QStringLiteral("ID_Atualizar"), false);
}

// The button borrows its icon from the green or the red action according to PrecosAtualizados. If
// either action is missing, icon and tip are left as they were.
void Produtela::AtualizaBotao() {
    QAction* atualizar = menu_->Acao(QStringLiteral("ID_Atualizar"));
    const QAction* luz = menu_->Acao(PrecosAtualizados ? QStringLiteral("ID_Verde") : QStringLiteral("ID_Vermelho"));
    if (!atualizar || !luz) return;
    atualizar->setIcon(luz->icon());
    atualizar->setToolTip(PrecosAtualizados ? QStringLiteral("Preços Atualizados")
                                            : QStringLiteral("Atualizar Preços"));
}

void Produtela::ChecaProduto(bool produto) {
    // Only the pressed look: the command is not run.
    if (QAction* a = menu_->Acao(QStringLiteral("ID_DuvavozadeProdutos"))) a->setChecked(produto);
    // Filtering exists for products only, so the command follows the mode.
    menu_->Habilita(QStringLiteral("ID_Filtrar"), produto);
}

} // namespace produtos
