// The record fields of lines and products while a record is inserted or altered: the choosers,
// the numeric keys, the date rules and the composite box.
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/Catalogo.h"
#include "ui/ListaLinhas.h"
#include "ui/Produtela.h"
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace produtos {

namespace {

using comum::MsgBox;
namespace vb = comum::vb;

// A date box left without a valid date takes the focus back, unless the edit ended meanwhile
// (a cancel), a pop-up menu took the focus or the window is closing.
void ConfereData(QWidget* janela, comum::CaixaEntrada* campo) {
    QTimer::singleShot(0, campo, [janela, campo] {
        if (!comum::programa().Editando() || !janela->isVisible() || campo->isHidden() || !campo->isEnabled()) return;
        if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
        if (campo->editor()->isReadOnly() || campo->ValorData().isValid()) return;
        campo->setFocus();
    });
}

// The user moved on within the window: not a switch to another window or a pop-up menu, which
// give the focus back afterwards.
bool SaidaDoCampo(const QWidget* janela) {
    return !QApplication::activePopupWidget() && janela->isActiveWindow();
}

void DataDeHoje(comum::CaixaEntrada* campo) {
    if (comum::programa().Editando() && !campo->editor()->isReadOnly() && campo->Texto().trimmed().isEmpty())
        campo->DefineTexto(comum::Format(comum::Hoje(), QStringLiteral("dd-mm-yyyy")));
}

} // namespace

void Catalogo::ligaCampos() {
    Produtela& j = janela_;
    // Enter in a record field moves on as Tab. Connected first: the numeric filters below see
    // the Enter already gone.
    QList<comum::CaixaEntrada*> campos{j.ComboI(), j.ComboT(), j.ComboL(), j.ComboLin(),    j.ComboU(),
                                       j.ComboP(), j.Comb(5),  j.Qde(),    j.DataDuvavoza()};
    for (int i = 0; i < 10; ++i)
        campos << j.Text(i);
    for (int i = 0; i < 4; ++i)
        campos << j.TextoL(i);
    for (int i = 0; i < 3; ++i)
        campos << j.ComboC(i);
    for (comum::CaixaEntrada* c : campos) {
        if (!c) continue;
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [c](int& codigo) {
            if (codigo != 13) return;
            codigo = 0;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(c->editor(), &tab);
        });
    }
    // The composite box moves on with Enter like the fields; a composition button is pressed by it.
    new comum::GanchoTecla(j.Composto(), [c = j.Composto()](int& codigo) {
        if (codigo != 13) return;
        codigo = 0;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(c, &tab);
    });
    for (int i = 0; i < 3; ++i)
        new comum::GanchoTecla(j.BotaoComp(i), [b = j.BotaoComp(i)](int& codigo) {
            if (codigo != 13) return;
            codigo = 0;
            if (b->isEnabled() && Visivel(b)) b->click();
        });
    connect(j.ComboT(), &comum::CaixaEntrada::mudou, this, [this] { ComboT_Mudou(); });
    connect(j.ComboI(), &comum::CaixaEntrada::mudou, this, [this] { ComboI_Mudou(); });
    connect(j.ComboL(), &comum::CaixaEntrada::mudou, this, [this] { ComboL_Mudou(); });
    connect(j.ComboL(), &comum::CaixaEntrada::perdeuFoco, this, [this] {
        if (SaidaDoCampo(&janela_)) ComboL_Saiu();
    });
    connect(j.ComboLin(), &comum::CaixaEntrada::mudou, this, [this] { ComboLin_Mudou(); });
    connect(j.ComboU(), &comum::CaixaEntrada::ganhouFoco, this, [this] { ComboU_Focou(); });
    connect(j.ComboU(), &comum::CaixaEntrada::mudou, this, [this] { ComboU_Mudou(); });
    connect(j.ComboU(), &comum::CaixaEntrada::perdeuFoco, this, [this] {
        if (SaidaDoCampo(&janela_)) VerificaUnidade();
    });
    // A unit picked or typed by the user: "kg" means a weight of 1 kg per unit.
    auto pesoDoKg = [this] {
        if (comum::programa().Editando() && janela_.ComboU()->Texto() == QLatin1String("kg"))
            janela_.Text(7)->DefineTexto(comum::Format(1.0, QStringLiteral("0.0000")));
    };
    connect(j.ComboU(), &comum::CaixaEntrada::escolheu, this, pesoDoKg);
    connect(j.ComboU()->editor(), &QLineEdit::textEdited, this, pesoDoKg);
    connect(j.Composto(), &QCheckBox::clicked, this, [this] { Composto_Click(); });
    connect(j.ComboP(), &comum::CaixaEntrada::escolheu, this, [this] { ComboP_Escolheu(); });
    connect(j.ComboP(), &comum::CaixaEntrada::perdeuFoco, this, [this] {
        if (SaidaDoCampo(&janela_)) ComboP_Saiu();
    });
    connect(j.Comb(5), &comum::CaixaEntrada::escolheu, this, [this] {
        if (comum::programa().Editando()) CentroDeCustos();
    });
    for (int i = 0; i < 10; ++i) {
        comum::CaixaEntrada* t = j.Text(i);
        if (!t) continue;
        connect(t, &comum::CaixaEntrada::ganhouFoco, this, [this, i] { Text_Focou(i); });
        if (i == 3 || i == 6)
            connect(t, &comum::CaixaEntrada::perdeuFoco, this, [this, t] { ConfereData(&janela_, t); });
        if (i == 4) connect(t, &comum::CaixaEntrada::mudou, this, [this] { Text_Mudou(4); });
        if (i == 4 || i == 7 || i == 8 || i == 9)
            connect(t, &comum::CaixaEntrada::teclaPressionada, this,
                    [t](int& codigo) { TeclaNumerica(codigo, t->Texto()); });
    }
    for (int i = 1; i < 4; ++i) {
        comum::CaixaEntrada* t = j.TextoL(i);
        connect(t, &comum::CaixaEntrada::teclaPressionada, this,
                [t](int& codigo) { TeclaNumerica(codigo, t->Texto()); });
    }
    comum::CampoData* data = j.DataDuvavoza();
    connect(data, &comum::CaixaEntrada::ganhouFoco, this, [data] { DataDeHoje(data); });
    connect(data, &comum::CaixaEntrada::perdeuFoco, this, [this, data] { ConfereData(&janela_, data); });
    for (int i = 0; i < 7; ++i) {
        comum::CampoNumero* c = j.TextoC(i);
        connect(c, &comum::CampoNumero::ganhouFoco, this, [this, i] { CampoPrecoFocado = i; });
        connect(c, &comum::CampoNumero::perdeuFoco, this, [this] { CampoPrecoFocado = -1; });
        connect(c, &comum::CampoNumero::mudou, this, [this, i] { TextoC_Mudou(i); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(j.BotaoComp(i), &QPushButton::clicked, this, [this, i] { BotaoComp_Click(i); });
        connect(j.ComboC(i), &comum::CaixaEntrada::escolheu, this, [this, i] { ComboC_Escolheu(i); });
    }
    // A component typed rather than picked: the typed line lists its products when it is left,
    // and a typed name that is one of them shows its unit at once.
    connect(j.ComboC(1), &comum::CaixaEntrada::perdeuFoco, this, [this] {
        if (SaidaDoCampo(&janela_)) LinhaDoComponenteDigitada();
    });
    connect(j.ComboC(2), &comum::CaixaEntrada::mudou, this, [this] { NomeDoComponenteDigitado(); });
    connect(j.Qde(), &comum::CaixaEntrada::teclaPressionada, this,
            [this](int& codigo) { TeclaNumerica(codigo, janela_.Qde()->Texto()); });
    connect(j.Qde(), &comum::CaixaEntrada::perdeuFoco, this, [this] {
        if (janela_.BotaoComp(0)->isEnabled() && Visivel(janela_.BotaoComp(0))) janela_.BotaoComp(0)->setFocus();
    });
    connect(j.Lista(), &comum::ListaLinhas::duploClique, this, [this](int) {
        if (janela_.BotaoComp(1)->text() == QLatin1String("Alterar") && janela_.Lista()->ListCount() > 0 &&
            comum::programa().Editando() && janela_.BotaoComp(1)->isEnabled())
            BotaoComp_Click(1);
    });
    connect(j.Pasta(), &QTabWidget::currentChanged, this, [this](int aba) { Pasta_Mudou(aba); });
}

void Catalogo::Text_Focou(int indice) {
    if (janela_.Pasta()->currentIndex() != 0) janela_.Pasta()->setCurrentIndex(0);
    if (indice == 3 || indice == 6) DataDeHoje(janela_.Text(indice));
}

// The volume counts only for a composite: clearing the fields of a new record costs nothing.
void Catalogo::Text_Mudou(int indice) {
    if (indice == 4 && comum::programa().Editando() && !janela_.AtualizandoListas && janela_.Composto()->isChecked())
        CentroDeCustos();
}

void Catalogo::ComboT_Mudou() {
    comum::CaixaEntrada* tipo = janela_.ComboT();
    janela_.Composto()->setText(tipo->Texto() + QStringLiteral(" Composto  "));
    if (!comum::programa().EstaInserindo) return;
    comum::CaixaEntrada* linha = janela_.ComboL();
    comum::CaixaEntrada* nome = janela_.ComboP();
    linha->Limpa();
    linha->DefineTexto(QString());
    nome->Limpa();
    nome->DefineTexto(QString());
    const QString t = tipo->Texto().trimmed();
    if (t == QLatin1String("Insumo")) {
        TodasAsLinhas(true, QStringLiteral("ComboL"));
    } else if (t == QLatin1String("Produto")) {
        TodasAsLinhas(false, QStringLiteral("ComboL"));
    } else if (t.isEmpty() && linha->Texto().trimmed().isEmpty()) {
        LinhasTodas();
        ListandoProdutos();
    }
}

void Catalogo::ComboL_Mudou() {
    if (!comum::programa().Editando()) return;
    QCheckBox* composto = janela_.Composto();
    if (!VerificaOpcao() && Visivel(composto)) {
        composto->setChecked(false);
        composto->setEnabled(false);
        composto_Aplica(false);
    } else {
        composto->setEnabled(true);
    }
    if (!comum::programa().EstaInserindo) return;
    janela_.ComboP()->Limpa();
    janela_.ComboP()->DefineTexto(QString());
    const bool insumo = janela_.ComboT()->Texto() == QLatin1String("Insumo");
    const qint64 codigo = achaLinha(janela_.ComboL()->Texto().trimmed(), insumo);
    if (codigo != 0) {
        LinhaProduto = codigo;
        LinhaDaLista = codigo;
        ProdutosDaLinha(codigo, false);
    }
}

void Catalogo::ComboL_Saiu() {
    if (!comum::programa().EstaInserindo || abrindoNovaLinha_) return;
    comum::CaixaEntrada* linha = janela_.ComboL();
    if (janela_.ComboT()->Texto().isEmpty()) SaidaLinha();
    AchaLucro(linha->Texto());
    if (LinhaAchada) {
        mudaPreco(1, PerdaPadrao);
        mudaPreco(3, LucroPadrao);
        mudaPreco(5, ImpostoPadrao);
        return;
    }
    if (linha->Texto().trimmed().isEmpty()) return;

    // A line that does not exist yet: the dialog creates it, or its cancel ends the insertion.
    abrindoNovaLinha_ = true;
    const ResultadoNovaLinha r =
        DialogoNovaLinha().Abre(janela_.ComboT()->Texto(), linha->Texto(), &janela_, janela_.Status()->height());
    abrindoNovaLinha_ = false;
    comum::MostraStatus(QString());
    janela_.ComboP()->Limpa();
    if (!r.Aceita) {
        QApplication::processEvents();
        VerificandoRegistro(1);
        return;
    }
    const qint64 codigo = criaLinha(r);
    if (codigo == 0) {
        // Nothing was stored (the message was shown): the user may type another line.
        linha->setFocus();
        return;
    }
    linha->Adiciona(r.NomeLinha);
    linha->DefineTexto(r.NomeLinha);
    LinhaProduto = codigo;
    LinhaDaLista = codigo;
    janela_.TotalPorModo[1] += 1;
    // The lines source shows the new line, so the product saved in it shows its kind and line.
    try {
        janela_.Dados(1).Requery();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Linhas"), e.descricao(), e.numero());
    }
    mudaPreco(1, r.Perda);
    mudaPreco(3, r.LucroRef);
    mudaPreco(5, r.Imposto);
    janela_.ComboP()->setFocus();
}

void Catalogo::ComboI_Mudou() {
    if (!comum::programa().Editando()) return;
    comum::CaixaEntrada* nome = janela_.ComboLin();
    nome->Limpa();
    nome->DefineTexto(QString());
    const QString t = janela_.ComboI()->Texto().trimmed();
    if (t == QLatin1String("Insumo"))
        TodasAsLinhas(true, QStringLiteral("ComboLin"));
    else if (t == QLatin1String("Produto"))
        TodasAsLinhas(false, QStringLiteral("ComboLin"));
}

void Catalogo::ComboLin_Mudou() {
    if (comum::programa().Editando()) janela_.TextoL(0)->DefineTexto(janela_.ComboLin()->Texto());
}

void Catalogo::ComboU_Focou() {
    if (comum::programa().Editando() && janela_.ComboU()->Texto().isEmpty())
        janela_.ComboU()->DefineTexto(QStringLiteral("unid"));
}

void Catalogo::ComboU_Mudou() {
    if (comum::programa().Editando()) janela_.Text(2)->DefineTexto(janela_.ComboU()->Texto());
}

void Catalogo::Composto_Click() {
    QCheckBox* composto = janela_.Composto();
    const bool marcado = composto->isChecked();
    if (!VerificaOpcao() && Visivel(composto)) {
        if (!recusandoComposto_) {
            QString nome;
            if (Visivel(janela_.ComboL()))
                nome = janela_.ComboL()->Texto();
            else if (Visivel(janela_.Text(0)))
                nome = janela_.Text(0)->Texto();
            if (marcado) MsgBox(nome + QStringLiteral(" não podem ser compostos!"), vb::Information, nome);
        }
        janela_.Text(4)->setEnabled(false);
        janela_.Comb(5)->setEnabled(false);
        recusandoComposto_ = true;
        if (composto->isChecked()) composto->setChecked(false);
        recusandoComposto_ = false;
        return;
    }
    if (comum::programa().Editando()) composto_Aplica(marcado);
    janela_.Lista()->LimpaSelecao();
}

// The cost of a composite product comes from its composition and mix share, not typed.
void Catalogo::composto_Aplica(bool marcado) {
    for (int i = 0; i < 3; ++i)
        janela_.BotaoComp(i)->setEnabled(marcado);
    janela_.Text(4)->setEnabled(marcado);
    janela_.Comb(5)->setEnabled(marcado);
    comum::CampoNumero* custo = janela_.TextoC(0);
    custo->setReadOnly(marcado);
    custo->setBackgroundRole(marcado ? QPalette::Button : QPalette::Base);
}

} // namespace produtos
