// The document header's fields while a quote or order is typed: the customer and seller leave
// checks, the city pick, the proposed dates, the tab clicks; emptying every document field; the
// list's position bookkeeping; and opening the document of the record shown.
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/ListaVendas.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/VB.h"
#include "people/core/Pessoa.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/Janelas.h"
#include "ui/ProcuraNaLista.h"
#include "ui/RegistroVenda.h"
#include "ui/RezoveBasUi.h"
#include "ui/TeclaEnter.h"
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <functional>

namespace vendas {

namespace {

// Enter on the lost-quote box goes on to the description instead of toggling anything.
class EnterParaDescricao : public QObject {
public:
    EnterParaDescricao(QObject* pai, QWidget* destino) : QObject(pai), destino_(destino) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                destino_->setFocus();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QWidget* destino_;
};

// An empty date box entered while a document is edited proposes today.
void PropoeHoje(comum::CaixaEntrada* data) {
    if (comum::programa().Editando() && data->Texto().trimmed().isEmpty())
        data->DefineTexto(comum::Hoje().toString(QStringLiteral("dd-MM-yyyy")));
}

// A name not in the box's list but stored for a person of the kind (another PC may have added it,
// or it differs only by blanks or letter case): the box and its list take the stored name.
bool TomaNomeGuardado(comum::BancoDados& banco, comum::CaixaEntrada* caixa, int tipo, const QString& nome) {
    QString guardado;
    try {
        guardado = NomeGuardado(banco, tipo, nome);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(tipo == 0 ? QStringLiteral("Encontrar Cliente") : QStringLiteral("Encontrar Vendedor"),
                          e.descricao(), e.numero());
        return false;
    }
    if (guardado.isEmpty()) return false;
    if (comum::ProcuraNaLista(*caixa, guardado) < 1) caixa->Adiciona(guardado);
    caixa->DefineTexto(guardado);
    return true;
}

} // namespace

namespace {

// Why the focus last came to or left a field: the checks of a field belong to the user's own moves,
// and a box opening over the window (another check's, the save's) or closing again is none.
class MotivoDoFoco : public QObject {
public:
    explicit MotivoDoFoco(QWidget* campo) : QObject(campo) { campo->installEventFilter(this); }
    // The last reason, forgotten as it is read: a signal raised without a focus event counts as the user's.
    bool DaJanela() {
        const Qt::FocusReason r = razao_;
        razao_ = Qt::OtherFocusReason;
        return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason;
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
            razao_ = static_cast<QFocusEvent*>(evento)->reason();
        return false;
    }

private:
    Qt::FocusReason razao_ = Qt::OtherFocusReason;
};

// A leave check runs once at a time: the quick entry it opens takes the focus away again.
bool verificandoNome = false;

struct Verificando {
    Verificando() { verificandoNome = true; }
    ~Verificando() { verificandoNome = false; }
};

// Customer leave check: a name neither listed nor stored opens the quick entry; a known customer
// brings the delivery address unless a city is already there; the focus moves on.
void SaiCliente(VendForm& j) {
    if (j.AbrindoDuvavoza || verificandoNome || !comum::programa().Editando()) return;
    comum::CaixaEntrada* cli = j.ComboCli();
    const QString nome = cli->Texto().trimmed();
    if (nome.isEmpty()) return;
    Verificando v;
    j.NomeDigitado = nome;
    if (comum::ProcuraNaLista(*cli, nome) < 1) {
        if (TomaNomeGuardado(j.banco(), cli, 0, nome)) {
            j.NomeDigitado = cli->Texto();
            j.TextoC(2)->DefineTexto(j.NomeDigitado);
        } else {
            j.TipoPessoa = 0;
            j.EditandoPessoa = false;
            j.MostraNovoCli();
            if (!j.Confirmado) {
                cli->setFocus();
                return;
            }
        }
    }
    // An address already typed has its city: it is never overwritten.
    if (j.ComboCidade()->Texto().trimmed().isEmpty()) PreenchendoEndereco(j, j.NomeDigitado);
    if (j.ModoPedido)
        j.Descricao()->setFocus();
    else if (j.OrcPerdido()->isEnabled())
        j.OrcPerdido()->setFocus();
}

// Seller leave check: a name neither listed nor stored opens the quick entry for a seller.
void SaiVendedor(VendForm& j) {
    if (j.AbrindoDuvavoza || verificandoNome || !comum::programa().Editando()) return;
    comum::CaixaEntrada* vendedor = j.ComboVendedor();
    const QString nome = vendedor->Texto();
    if (nome.trimmed().isEmpty()) return;
    // Searched as typed: a trailing blank is part of the name handed to the quick entry.
    if (comum::ProcuraNaLista(*vendedor, nome) >= 1) return;
    Verificando v;
    if (TomaNomeGuardado(j.banco(), vendedor, 2, nome)) return;
    j.NomeDigitado = nome;
    j.TipoPessoa = 2;
    j.EditandoPessoa = false;
    j.MostraNovoCli();
    if (!j.Confirmado) vendedor->setFocus();
}

} // namespace

void VendForm::ligaCampos() {
    const auto selecao = [this](comum::CaixaEntrada* c) {
        connect(c, &comum::CaixaEntrada::ganhouFoco, this, [] { comum::SelecionaTexto(); });
    };
    const auto enter = [this](comum::CaixaEntrada* c) {
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [](int& codigo) { EnterCampo(codigo); });
    };
    for (comum::CaixaEntrada* c : {comboCli_, comboCidade_, comboVendedor_}) {
        selecao(c);
        enter(c);
    }
    enter(comboEst_);
    for (int i : {2, 4, 5, 6, 7, 9}) {
        selecao(textoC_[static_cast<size_t>(i)]);
        enter(textoC_[static_cast<size_t>(i)]);
    }

    connect(comboCli_, &comum::CaixaEntrada::escolheu, this, [this] { textoC_[2]->DefineTexto(comboCli_->Texto()); });
    connect(comboEst_, &comum::CaixaEntrada::escolheu, this, [this] { textoC_[7]->DefineTexto(comboEst_->Texto()); });
    auto* motivoCli = new MotivoDoFoco(comboCli_->editor());
    auto* motivoVendedor = new MotivoDoFoco(comboVendedor_->editor());
    connect(comboCli_, &comum::CaixaEntrada::perdeuFoco, this, [this, motivoCli] {
        if (!motivoCli->DaJanela()) SaiCliente(*this);
    });
    connect(comboVendedor_, &comum::CaixaEntrada::perdeuFoco, this, [this, motivoVendedor] {
        if (!motivoVendedor->DaJanela()) SaiVendedor(*this);
    });

    // City pick: a registered city brings its state.
    connect(comboCidade_, &comum::CaixaEntrada::escolheu, this, [this] {
        bool achou = false;
        QString uf;
        try {
            uf = pessoas::EstadoDaCidade(banco(), comboCidade_->Texto().trimmed(), &achou);
        } catch (const comum::ErroBanco&) {
            return; // a look-up that fails leaves the state as it was
        }
        if (!achou) return;
        const int pos = comboEst_->Procura(uf);
        if (pos > 0)
            comboEst_->DefineSelecionado(pos);
        else
            comboEst_->DefineTexto(uf);
    });

    // Issue date: today proposed on entry; a click or a new date refreshes the instalments unless all
    // are paid.
    comum::CaixaEntrada* data = textoC_[0];
    auto* motivoData = new MotivoDoFoco(data->editor());
    connect(data, &comum::CaixaEntrada::ganhouFoco, this, [data, motivoData] {
        if (!motivoData->DaJanela()) PropoeHoje(data);
        comum::SelecionaTexto();
    });
    enter(data);
    connect(data, &comum::CaixaEntrada::soltouMouse, this, [this](Qt::MouseButton botao) {
        if (botao != Qt::LeftButton || !comum::programa().Editando()) return;
        if (!registro_->FoiQuitado()) registro_->CalculoPagto();
    });
    // A new issue date moves the due dates with it (a text that is no date yet rebuilds nothing).
    connect(data, &comum::CaixaEntrada::mudou, this, [this] {
        if (comum::programa().Editando() && !registro_->FoiQuitado()) registro_->CalculoPagto();
    });
    auto* motivoValidade = new MotivoDoFoco(dataValidade_->editor());
    connect(dataValidade_, &comum::CaixaEntrada::ganhouFoco, this, [this, motivoValidade] {
        if (!motivoValidade->DaJanela()) PropoeHoje(dataValidade_);
        comum::SelecionaTexto();
    });
    enter(dataValidade_);

    // Delivery term: digits only; Backspace, Enter and the other control codes pass.
    connect(textoC_[8], &comum::CaixaEntrada::ganhouFoco, this, [] { comum::SelecionaTexto(); });
    connect(textoC_[8], &comum::CaixaEntrada::teclaPressionada, this, [](int& codigo) {
        if (!(codigo >= 48 && codigo <= 57) && !(codigo >= 0 && codigo <= 13)) codigo = 0;
        EnterCampo(codigo);
    });

    orcPerdido_->installEventFilter(new EnterParaDescricao(this, descricao_));

    connect(pasta_, &QTabWidget::tabBarClicked, this, [this](int aba) {
        comum::TocaSom(7);
        if (aba < 0 || !comum::programa().Editando()) return;
        pasta_->DefineAtual(aba);
        switch (aba) {
        case 0:
            textoC_[0]->setFocus();
            break;
        case 1:
            for (int k = 1; k <= 4; ++k)
                if (formaPagto_[static_cast<size_t>(k)]->isChecked()) {
                    formaPagto_[static_cast<size_t>(k)]->setFocus();
                    break;
                }
            break;
        case 2:
            botaoProd_[0]->setFocus();
            break;
        case 3:
            botaoLista_[0]->setFocus();
            break;
        default:
            break;
        }
    });
}

void VendForm::Validando(int acao) {
    switch (acao) {
    case 1:
        RegistroAtual = 1;
        break;
    case 2:
        if (RegistroAtual != 1) --RegistroAtual;
        break;
    case 3:
        if (RegistroAtual != TotalRegistros) ++RegistroAtual;
        break;
    case 4:
        RegistroAtual = TotalRegistros;
        break;
    default:
        break;
    }
}

void VendForm::LimpandoCampos() {
    for (comum::CaixaEntrada* c :
         {comboCli_, comboCidade_, comboEst_, combo_[0], combo_[1], combo_[2], comboBanco_, comboVendedor_})
        c->DefineTexto(QString());
    for (int i : {0, 2, 4, 5, 6, 7, 8, 9})
        textoC_[static_cast<size_t>(i)]->DefineTexto(QString());
    numeroDocumento_->DefineTexto(QString());
    orcPerdido_->setChecked(false);
    descricao_->clear();
    QString taxa;
    try {
        if (FPagto && !FPagto->BOF() && !FPagto->EOF() && !FPagto->nulo(QStringLiteral("TaxaJuro")))
            taxa = comum::TextoBR(FPagto->real(QStringLiteral("TaxaJuro")));
    } catch (const comum::ErroBanco&) {
    }
    taxaDoJuro_->DefineTexto(taxa);
    formaPagto_[1]->setChecked(true);
    entrada_[4]->setChecked(false);
    for (int i = 41; i <= 44; ++i)
        dias_[i]->DefineTexto(QString());
    for (comum::CampoNumero* c : custo_)
        c->Limpa();
    for (int j = 1; j <= 5; ++j)
        parcela_[static_cast<size_t>(j)]->DefineTexto(QString());
    acrescimo_->Limpa();
    frete_->Limpa();
    unidProd_->DefineTexto(QString());
    qdeProd_->Limpa();
    for (comum::CaixaEntrada* t : textoV_)
        t->DefineTexto(QString());
    vrPagto_->Limpa();
    dataValidade_->DefineTexto(QString());
    textoData_->DefineTexto(QString());
}

void VendForm::AbrindoDocumento(bool Editavel) {
    if (TotalRegistros < 1) {
        if (ModoPedido)
            comum::MsgBox(QStringLiteral("Não existe nenhum pedido cadastrado."), comum::vb::Information,
                          QStringLiteral("Nenhum Pedido cadastrado"));
        else
            comum::MsgBox(QStringLiteral("Não existe nenhum orçamento cadastrado."), comum::vb::Information,
                          QStringLiteral("Nenhum Orçamento cadastrado"));
        return;
    }
    if (Editavel) {
        janelas_->Editor(*this);
        return;
    }
    const int itens = registro_->TotalItens();
    if (itens < 0) return; // the count failed and was reported
    if (itens >= 1) {
        janelas_->ImpPedido(*this);
    } else {
        comum::MsgBox(QStringLiteral("Não existe nenhum produto escolhido"), comum::vb::Information,
                      QStringLiteral("Falta produtos"));
    }
}

} // namespace vendas
