// The line entry of the production window: the item buttons over ListaProd, the order and product
// pickers, the quantity link and the keys of the report's fields. Nothing here writes: the lines
// live in Itens until the report is saved.
#include "FormVedididu.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/LinhasEditaveis.h"
#include "core/OrdensProducao.h"
#include "core/Programa.h"
#include "core/RelatorioProducao.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/ListaLinhas.h"
#include "ui/TeclaEnter.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace producao {

namespace {

const QString NomeEstado = QStringLiteral("EstadoItensVedididu");

bool Editando() {
    return comum::programa().Editando();
}

// A focus change caused by the window itself losing or regaining the focus (another program, a
// message box, a pop-up or a menu), not by a move within the window.
bool SaidaDaJanela(Qt::FocusReason razao) {
    return razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason || razao == Qt::MenuBarFocusReason;
}

// The line entry's own state and the events of the controls that have no signal for them: the
// item buttons (Enter, the right button while disabled) and the focus leaving the product picker
// and the missing quantity.
class EstadoItens : public QObject {
public:
    explicit EstadoItens(FormVedididu* janela) : QObject(janela), janela_(janela) { setObjectName(NomeEstado); }

    bool ligando = false;           // the quantity link is writing the fields
    bool conferindo = false;        // the duplicate check is under way
    bool saiuDaJanela = false;      // the last focus-out of the product picker left the window
    std::function<void()> duplica;  // the duplicate check
    std::function<void()> saiFalta; // QdeFalta left

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        FormVedididu& j = *janela_;
        if (objeto == j.Combo(1)->editor() && evento->type() == QEvent::FocusOut) {
            saiuDaJanela = SaidaDaJanela(static_cast<QFocusEvent*>(evento)->reason());
            return false;
        }
        if (objeto == j.QdeFalta() && evento->type() == QEvent::FocusOut) {
            if (!SaidaDaJanela(static_cast<QFocusEvent*>(evento)->reason()) && saiFalta) saiFalta();
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            QPushButton* botao = j.BotaoProd(i);
            if (objeto != botao) continue;
            if (evento->type() == QEvent::KeyPress) {
                const auto* tecla = static_cast<QKeyEvent*>(evento);
                if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) return false;
                // Enter presses the button only while a report is inserted or altered.
                if (Editando() && botao->isEnabled()) botao->click();
                return true;
            }
            // The button's pop-up comes from its release alone; the context-menu event would
            // reach the frame behind it and open the frame's.
            if (evento->type() == QEvent::ContextMenu) {
                evento->accept();
                return true;
            }
            if (evento->type() == QEvent::MouseButtonRelease &&
                static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton && !botao->isEnabled()) {
                j.MenuBotao(botao);
                return true;
            }
        }
        return false;
    }

private:
    FormVedididu* janela_;
};

EstadoItens* Estado(const FormVedididu& j) {
    return j.findChild<EstadoItens*>(NomeEstado, Qt::FindDirectChildrenOnly);
}

// Six decimal places, as FaltaNaOrdem answers, so 100 - 12,3 reads back as 87,7.
double Arredonda(double valor) {
    return std::round(valor * 1e6) / 1e6;
}

// The report whose stored lines the alteration leaves out: the one altered, none while inserting.
qint64 RelatorioEmEdicao(const FormVedididu& j) {
    if (!comum::programa().EstaAlterando) return 0;
    return j.RelatorioAlterado != 0 ? j.RelatorioAlterado : j.RelatorioAtual;
}

// The alteration in force for the report being edited; an alteration left over from another
// report must not hide that report's production.
const ItensEmAlteracao* AlteracaoVigente(const FormVedididu& j) {
    return j.Alteracao.relatorio() == RelatorioEmEdicao(j) ? &j.Alteracao : nullptr;
}

// "cliente:" and "pedido:" of the line shown, whichever way it came to the entry fields.
void MostraCliente(FormVedididu& j, qint64 CodigoVenda) {
    if (!j.Campo(0) || !j.Campo(1)) return;
    try {
        const ClienteDaOrdem c = EncontraCliente(j.banco(), CodigoVenda);
        j.Campo(0)->DefineTexto(c.Cliente);
        j.Campo(1)->DefineTexto(c.Pedido);
    } catch (const comum::ErroBanco& e) {
        j.Campo(0)->DefineTexto(QString());
        j.Campo(1)->DefineTexto(QString());
        comum::MostraErro(QStringLiteral("EncontraCliente"), e.descricao(), e.numero());
    }
}

// What this report's lines on screen take from the order and product and the database does not count
// yet: every line while the report is inserted; while it is altered, the lines of a pair taken into
// alteration (their stored part is left out of FaltaNaOrdem). The line being altered, `editada`, is
// left out.
double NaoGravado(const FormVedididu& j, const QString& ordem, qint64 CodigoProduto, int editada) {
    const comum::Programa& p = comum::programa();
    const QString numero = NumeroOrdemArmazenado(ordem);
    const ItensEmAlteracao* alteracao = AlteracaoVigente(j);
    if (!p.EstaInserindo && !(alteracao && alteracao->alterado(numero, CodigoProduto))) return 0;
    double soma = 0;
    for (qsizetype i = 1; i < j.Itens.size(); ++i) {
        if (i == editada) continue; // the line being altered is what is proposed
        const ItemRelatorio& it = j.Itens[i];
        if (it.CodigoProduto == CodigoProduto &&
            NumeroOrdemArmazenado(it.NumeroOrdem).compare(numero, Qt::CaseInsensitive) == 0)
            soma += it.QdeProduzida;
    }
    return soma;
}

void Informa(const QString& texto, const QString& titulo) {
    comum::MsgBox(texto, comum::vb::Information, titulo);
}

// The product picker's entries for the order shown in the order picker.
void PreencheProdutos(FormVedididu& j) {
    comum::CaixaEntrada* produtos = j.Combo(1);
    produtos->Limpa();
    const QString ordem = j.Combo(0)->Texto().trimmed();
    if (ordem.isEmpty()) return;
    try {
        QStringList nomes;
        QList<qint64> codigos;
        for (const ProdutoDaOrdem& p : PreenchendoProd(j.banco(), ordem, AlteracaoVigente(j))) {
            nomes << p.NomeProduto;
            codigos << p.CodigoProduto;
        }
        produtos->Preenche(nomes, codigos);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("PreenchendoProd"), e.descricao(), e.numero());
    }
}

// The quantity link: the field just changed is kept between 0 and the available quantity and the
// other one takes the rest, so both always add up to it. Only values that differ are written, so
// a text being typed ("12,50") is left as typed.
void LigaQuantidades(FormVedididu& j, comum::CampoNumero* origem) {
    EstadoItens* estado = Estado(j);
    if (!j.QdeAtiva || !estado || estado->ligando) return;
    comum::CampoNumero* outro = origem == j.QdeProd() ? j.QdeFalta() : j.QdeProd();
    const double maximo = std::max(0.0, j.Disponivel);
    const double valor = std::clamp(origem->Valor(), 0.0, maximo);
    const double resto = Arredonda(maximo - valor);
    estado->ligando = true;
    if (!origem->EstaVazio() && origem->Valor() != valor) origem->DefineValor(valor);
    if (outro->EstaVazio() || outro->Valor() != resto) outro->DefineValor(resto);
    estado->ligando = false;
}

// The entry fields enabled for a line (true) or resting.
void HabilitaCampos(FormVedididu& j, bool aberta) {
    for (QWidget* w : std::initializer_list<QWidget*>{j.Combo(0), j.Combo(1), j.UnidProd(), j.QdeProd(), j.QdeFalta()})
        w->setEnabled(aberta);
    j.Combo(0)->DefineTravada(!aberta);
    j.Combo(1)->DefineTravada(!aberta);
    const QString fundo =
        aberta ? QStringLiteral("background: palette(base);") : QStringLiteral("background: palette(button);");
    j.QdeProd()->setStyleSheet(fundo);
    j.QdeFalta()->setStyleSheet(fundo);
}

} // namespace

void FormVedididu::ligaItens() {
    if (!listaProd_ || !botaoProd_[0] || !botaoProd_[1] || !botaoProd_[2] || !combo_[0] || !combo_[1] || !unidProd_ ||
        !qdeProd_ || !qdeFalta_)
        return; // the controls are not built
    auto* estado = new EstadoItens(this);
    estadoItens_ = estado;

    comum::EditorLinhas::Acoes a;
    a.habilita = [this](bool aberta) { HabilitaCampos(*this, aberta); };
    a.limpa = [this] { LimpaProd(); };
    a.mostra = [this](int linha) { MostrarProd(linha); };
    a.preparaNovo = [this] {
        // "Novo Item": the last order, its products, and nothing left of the row shown before.
        ItemVedididu = ItemRelatorio();
        Disponivel = 0;
        if (!UltimaOrdem.isEmpty()) Combo(0)->DefineTexto(UltimaOrdem);
        PreencheProdutos(*this);
        QdeAtiva = true;
    };
    a.carrega = [this](int linha) {
        // "Alterar Item"
        const int posicao = comum::IndiceDaLinha(ListaProd()->List(linha));
        if (posicao > 0 && posicao < Itens.size()) Itens[posicao].Alterado = true;
        ExtraiProd(linha);
        const ItemRelatorio guardado = ItemVedididu;
        AlterandoItem();
        QdeAtiva = false;
        Combo(0)->DefineTexto(guardado.NumeroOrdem);
        PreencheProdutos(*this);
        Combo(1)->DefineTexto(guardado.NomeProduto);
        UnidProd()->DefineTexto(guardado.NomeUnidade);
        QdeProd()->DefineValor(guardado.QdeProduzida);
        QdeFalta()->DefineValor(guardado.QdeFalta);
        try {
            Disponivel = FaltaNaOrdem(banco(), guardado.CodigoProduto, guardado.NumeroOrdem, AlteracaoVigente(*this));
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("BotaoProd"), e.descricao(), e.numero());
        }
        QdeAtiva = true;
        QdeProd()->DefineValor(guardado.QdeProduzida);
        LigaQuantidades(*this, QdeProd());
    };
    a.foco = [this] { Combo(0)->setFocus(); };
    a.verifica = [this] {
        const int branco = PodeGravarProd();
        if (branco >= 0) {
            QWidget* const campos[] = {Combo(0), Combo(1), QdeProd()};
            campos[branco]->setFocus();
            Informa(comum::TextoFaltaCompletar(), QStringLiteral("Gravar ou Cancelar"));
            return comum::EditorLinhas::FicaAberta;
        }
        // The duplicate check also runs here: a toolbar or keyboard save need not leave the
        // product picker first. It cancels the line itself, so the editor has nothing to write.
        if (editor_->Novo()) {
            EstadoItens* e = Estado(*this);
            if (e && e->duplica) e->duplica();
            if (!editor_->Aberta()) return comum::EditorLinhas::FicaAberta;
        }
        QdeAtiva = false;
        return comum::EditorLinhas::Grava;
    };
    a.grava = [this](int indice, int) {
        if (Itens.isEmpty()) Itens.append(ItemRelatorio());
        while (Itens.size() <= indice)
            Itens.append(ItemRelatorio());
        UltimaOrdem = Combo(0)->Texto();
        try {
            // An order gone meanwhile leaves the line without order and sale, never another's.
            const std::optional<OrdemFabricacao> ordem = AchaOrdem(banco(), UltimaOrdem);
            ItemVedididu.NumOrdem = ordem ? ordem->NumOrdem : 0;
            ItemVedididu.CodigoVenda = ordem ? ordem->Codigo : 0;
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("BotaoProd"), e.descricao(), e.numero());
        }
        ItemRelatorio item;
        item.NumeroOrdem = Combo(0)->Texto();
        item.NomeProduto = Combo(1)->Texto();
        item.NomeUnidade = UnidProd()->Texto();
        item.QdeProduzida = QdeProd()->Valor();
        item.QdeFalta = QdeFalta()->Valor();
        item.CodigoProduto = ItemVedididu.CodigoProduto;
        item.CodigoVenda = ItemVedididu.CodigoVenda;
        item.NumOrdem = ItemVedididu.NumOrdem;
        item.Posicao = indice;
        item.Alterado = Itens[indice].Alterado;
        Itens[indice] = item;
        ItemVedididu = item;
        return LinhaDoItem(item);
    };
    a.proximoIndice = [this] { return std::max<int>(1, static_cast<int>(Itens.size())); };
    a.nomeExclusao = [this](int linha) { return ListaProd()->ColList(1, linha); };
    a.remove = [this](int indice) {
        // The element stays, with nothing produced and its mark: the save undoes the stored line.
        if (indice < 1 || indice >= Itens.size()) return;
        Itens[indice].QdeProduzida = 0;
        Itens[indice].Alterado = true;
    };
    a.totaliza = [this] { QdeAtiva = true; };
    a.cancelou = [this] { QdeAtiva = true; };
    a.editando = [] { return Editando(); };
    editor_ = new comum::EditorLinhas(listaProd_, botaoProd_[0], botaoProd_[1], botaoProd_[2], comum::LegendasItem(),
                                      std::move(a), this);
    connect(editor_, &comum::EditorLinhas::linhaEscolhida, this, [this](int linha) { LinhaProd = linha; });

    // The pickers.
    connect(combo_[0], &comum::CaixaEntrada::escolheu, this, [this] {
        if (!Combo(0)->isEnabled() || !BotaoProd(0)->isEnabled()) return;
        QdeAtiva = false;
        Combo(1)->DefineTexto(QString());
        UnidProd()->DefineTexto(QString());
        QdeProd()->Limpa();
        QdeFalta()->Limpa();
        ItemVedididu.CodigoProduto = 0;
        QdeAtiva = true;
        PreencheProdutos(*this);
        // The customer and order of the chosen fabrication order, before the line is recorded.
        try {
            const std::optional<OrdemFabricacao> ordem = AchaOrdem(banco(), Combo(0)->Texto());
            if (ordem) MostraCliente(*this, ordem->Codigo);
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("EncontraCliente"), e.descricao(), e.numero());
        }
    });
    connect(combo_[1], &comum::CaixaEntrada::escolheu, this, [this] {
        if (!Combo(0)->isEnabled() || !BotaoProd(0)->isEnabled()) return;
        QdeAtiva = false;
        ItemVedididu.CodigoProduto = 0;
        const qint64 codigo = Combo(1)->DadoSelecionado();
        if (!Combo(1)->Texto().isEmpty() && codigo > 0) {
            ItemVedididu.CodigoProduto = codigo;
            try {
                UnidProd()->DefineTexto(UnidadeDoProduto(banco(), codigo));
                // What the order still owes, this report's altered lines left out: the bound of
                // the line whether it is new or altered.
                const double q =
                    Arredonda(FaltaNaOrdem(banco(), codigo, Combo(0)->Texto(), AlteracaoVigente(*this)) -
                              NaoGravado(*this, Combo(0)->Texto(), codigo, editor_->Novo() ? 0 : ItemVedididu.Posicao));
                QdeProd()->DefineValor(q);
                QdeFalta()->DefineTexto(QStringLiteral("0"));
                Disponivel = q;
            } catch (const comum::ErroBanco& e) {
                comum::MostraErro(QStringLiteral("Combo_Click"), e.descricao(), e.numero());
            }
        } else if (!Combo(1)->Texto().isEmpty()) {
            UnidProd()->DefineTexto(QString());
            QdeProd()->Limpa();
            QdeFalta()->Limpa();
            Disponivel = 0;
        }
        QdeAtiva = true;
    });
    estado->duplica = [this] {
        EstadoItens* e = Estado(*this);
        if (e->conferindo || !Combo(0)->isEnabled() || !BotaoProd(0)->isEnabled() || !editor_->Novo() ||
            !editor_->Aberta())
            return;
        comum::ListaLinhas* lista = ListaProd();
        const int repetida = [&] {
            for (int i = 0; i < lista->ListCount(); ++i)
                if (lista->ColList(0, i) == Combo(0)->Texto() && lista->ColList(1, i) == Combo(1)->Texto()) return i;
            return -1;
        }();
        if (repetida < 0) return;
        e->conferindo = true;
        Informa(QStringLiteral("Este produto já está relacionado na lista\rProcure alterar o produto já existente."),
                QStringLiteral("Produto já existente na lista"));
        editor_->CancelaAberta();
        BotaoProd(0)->setFocus();
        lista->DefineListIndex(repetida);
        e->conferindo = false;
    };
    connect(combo_[1], &comum::CaixaEntrada::perdeuFoco, this, [this] {
        EstadoItens* e = Estado(*this);
        if (e && !e->saiuDaJanela) e->duplica();
    });
    combo_[1]->editor()->installEventFilter(estado);
    for (comum::CaixaEntrada* c : combo_)
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [this](int& codigo) {
            if (codigo != 13) return;
            codigo = 0;
            focusNextPrevChild(true);
        });

    // The quantity link and the fields' focus.
    connect(qdeProd_, &comum::CampoNumero::mudou, this, [this] { LigaQuantidades(*this, QdeProd()); });
    connect(qdeFalta_, &comum::CampoNumero::mudou, this, [this] { LigaQuantidades(*this, QdeFalta()); });
    estado->saiFalta = [this] {
        if (BotaoProd(0)->isEnabled() && BotaoProd(0)->isVisible()) BotaoProd(0)->setFocus();
    };
    qdeFalta_->installEventFilter(estado);
    for (comum::CaixaEntrada* c : {combo_[0], combo_[1], unidProd_, campo_[0], campo_[1]})
        if (c) connect(c, &comum::CaixaEntrada::ganhouFoco, this, [] { comum::SelecionaTexto(); });
    for (comum::CampoNumero* c : {qdeProd_, qdeFalta_})
        connect(c, &comum::CampoNumero::ganhouFoco, this, [] { comum::SelecionaTexto(); });
    for (QPushButton* b : botaoProd_)
        b->installEventFilter(estado);

    // The report's typed figures: digits and one decimal comma (a full stop becomes it); Enter
    // moves on while editing.
    for (int i = 0; i < 4; ++i) {
        comum::CaixaEntrada* c = consumo_[static_cast<size_t>(i)];
        if (!c) continue;
        connect(c, &comum::CaixaEntrada::ganhouFoco, this, [] { comum::SelecionaTexto(); });
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [this, c](int& codigo) {
            if (codigo == 13) {
                codigo = 0;
                EnterCampo(13);
                return;
            }
            if (codigo == '.') codigo = ',';
            if (codigo == ',') {
                const QLineEdit* e = c->editor();
                const QString restante = e->hasSelectedText()
                                             ? QString(e->text()).remove(e->selectionStart(), e->selectedText().size())
                                             : e->text();
                if (restante.contains(QLatin1Char(','))) codigo = 0;
                return;
            }
            if ((codigo >= '0' && codigo <= '9') || codigo == 8 || codigo == 9 || codigo == 10) return;
            codigo = 0;
        });
    }
    if (dataVedididu_)
        connect(dataVedididu_, &comum::CaixaEntrada::ganhouFoco, this, [this] {
            if (!Editando()) return;
            if (DataVedididu()->EstaVazia()) DataVedididu()->DefineData(comum::Hoje());
            comum::SelecionaTexto();
        });
}

void FormVedididu::HabilitaProd(bool Jeito) {
    if (!editor_) return;
    editor_->Habilita(Jeito);
    // The end of a line edit by the report's save or cancel frees the list as Gravar Item does.
    if (!Jeito) ListaProd()->DefineSomenteLeitura(false);
}

void FormVedididu::MostrarProd(int Ly) {
    comum::ListaLinhas* lista = ListaProd();
    if (!lista) return;
    if (Ly == 0)
        for (int i = 0; i < lista->ListCount(); ++i)
            if (lista->Selected(i)) {
                Ly = i;
                break;
            }
    if (Ly < 0 || Ly >= lista->ListCount()) return;
    ExtraiProd(Ly);
    const bool ativa = QdeAtiva;
    QdeAtiva = false;
    Combo(0)->DefineTexto(ItemVedididu.NumeroOrdem);
    Combo(1)->DefineTexto(ItemVedididu.NomeProduto);
    UnidProd()->DefineTexto(ItemVedididu.NomeUnidade);
    QdeProd()->DefineValor(ItemVedididu.QdeProduzida);
    QdeFalta()->DefineValor(ItemVedididu.QdeFalta);
    lista->DefineListIndex(Ly);
    QdeAtiva = ativa;
    MostraCliente(*this, ItemVedididu.CodigoVenda);
}

void FormVedididu::ExtraiProd(int Ly) {
    comum::ListaLinhas* lista = ListaProd();
    if (!lista || Ly < 0 || Ly >= lista->ListCount()) return;
    const auto celula = [lista, Ly](int c) { return lista->ColList(c, Ly); };
    ItemRelatorio it;
    it.NumeroOrdem = celula(0);
    it.NomeProduto = celula(1);
    it.NomeUnidade = celula(2);
    it.QdeProduzida = comum::NumeroBR(celula(3).trimmed());
    it.QdeFalta = comum::NumeroBR(celula(4).trimmed());
    it.CodigoProduto = celula(5).trimmed().toLongLong();
    it.CodigoVenda = celula(6).trimmed().toLongLong();
    it.NumOrdem = celula(7).trimmed().toLongLong();
    it.Posicao = celula(8).trimmed().toInt();
    ItemVedididu = it;
}

int FormVedididu::PodeGravarProd() const {
    if (!Combo(0) || Combo(0)->Texto().trimmed().isEmpty()) return 0;
    if (Combo(1)->Texto().trimmed().isEmpty()) return 1;
    if (QdeProd()->EstaVazio() || QdeProd()->Texto().trimmed().isEmpty()) return 2;
    return -1;
}

void FormVedididu::LimpaProd() {
    if (!Combo(0)) return;
    const bool ativa = QdeAtiva;
    QdeAtiva = false;
    Combo(0)->DefineTexto(QString());
    Combo(1)->DefineTexto(QString());
    UnidProd()->DefineTexto(QString());
    QdeProd()->Limpa();
    QdeFalta()->Limpa();
    // The customer and sale of a line no longer shown go with it.
    for (comum::CaixaEntrada* c : campo_)
        if (c) c->DefineTexto(QString());
    QdeAtiva = ativa;
}

void FormVedididu::AlterandoItem() {
    // Held in memory only: the stored line and the order's Produzido change at the report's save.
    Alteracao.AlterandoItem(RelatorioEmEdicao(*this), ItemVedididu.NumeroOrdem, ItemVedididu.CodigoProduto);
    if (!Combo(0)) return;
    try {
        const QStringList ordens = PreenchendoOF(banco(), &Alteracao);
        Combo(0)->Limpa();
        Combo(0)->Preenche(ordens);
        Combo(1)->Limpa();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("PreenchendoOF"), e.descricao(), e.numero());
    }
}

void FormVedididu::EnterCampo(int KeyAscii) {
    if (KeyAscii == 13 && Editando()) focusNextPrevChild(true);
}

} // namespace producao
