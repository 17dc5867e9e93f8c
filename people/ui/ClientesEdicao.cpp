// Insert, alter, delete and the save or cancel that ends an edit.
#include "Clientes.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/ExcluindoPessoa.h"
#include "core/GravandoPessoa.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Tipos.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/ProcuraNaLista.h"
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>

namespace pessoas {

namespace {

using comum::MsgBox;
namespace vb = comum::vb;

// The position of the entry equal to the whole text, 0 when none.
int Encontrar(const comum::CaixaEntrada& Comb, const QString& Texto) {
    return comum::ProcuraNaLista(Comb, Texto);
}

// Puts a value into an edit list: its entry when the list holds it, else the text itself, so the
// list never shows a previous person's value over this one's.
void PoeNaLista(comum::CaixaEntrada* lista, const QString& texto) {
    const int pos = Encontrar(*lista, texto);
    if (pos > 0)
        lista->DefineSelecionado(pos);
    else
        lista->DefineTexto(texto);
}

} // namespace

void Clientes::PoeComboNome() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    combo_[0]->Limpa();
    for (const QString& nome : NomesDePessoas(*comum::programa().banco, TipoAtual))
        combo_[0]->Adiciona(nome);
    QApplication::restoreOverrideCursor();
}

void Clientes::PoeComboAtividade() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    combo_[1]->Limpa();
    for (const QString& nome : NomesDeAtividades(*comum::programa().banco, TipoAtual))
        combo_[1]->Adiciona(nome);
    QApplication::restoreOverrideCursor();
}

void Clientes::InserindoCliente() {
    comum::Programa& p = comum::programa();
    try {
        PoeComboNome();
        PoeComboAtividade();
    } catch (const comum::ErroBanco& e) {
        QApplication::restoreOverrideCursor();
        comum::MostraErro(QStringLiteral("Inserindo"), e.descricao(), e.numero());
    }
    LimpandoCampos();
    pessoaFisica_->setChecked(true);
    aplicaPessoaFisica(true);
    const int n = TotalRegistros + 1;
    Status()->defineTexto(3, QStringLiteral("Registro %1/%1").arg(n));
    comum::MostraStatus(QStringLiteral("Inserindo novo registro"));
    MovimentoVisivel(false);
    menu_->MostraBarra(QStringLiteral("Barra1"), false);
    menu_->MostraBarra(QStringLiteral("Barra2"), true);
    HabilitaModo(QStringLiteral("Inserir"));
    pasta_->setCurrentIndex(0);
    p.EstaInserindo = true;
    p.EstaAlterando = false;
    combo_[0]->setFocus();
}

void Clientes::AlterandoCliente() {
    comum::Programa& p = comum::programa();
    if (TotalRegistros <= 0) {
        MsgBox(QStringLiteral("Não tem nenhum registro"), vb::Information, QStringLiteral("Alterar"));
        return;
    }
    // The edit starts from the person as stored now, not as the list read it some time ago.
    std::optional<Pessoa> lida;
    try {
        lida = LePessoa(*p.banco, UltimoCodigo[size_t(TipoAtual)]);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Alterando"), e.descricao(), e.numero());
        return;
    }
    if (!lida) {
        MsgBox(QStringLiteral("Registro não encontrado."), vb::Information, QStringLiteral("Alterar"));
        OrdenarClientes(UltimoCodigo[size_t(TipoAtual)]);
        NumerandoRegistro();
        return;
    }
    MostraCliente();
    try {
        PoeComboAtividade();
    } catch (const comum::ErroBanco&) {
        QApplication::restoreOverrideCursor();
    }
    comum::MostraStatus(QStringLiteral("Alterando Registro"));
    MovimentoVisivel(false);
    menu_->MostraBarra(QStringLiteral("Barra1"), false);
    menu_->MostraBarra(QStringLiteral("Barra2"), true);
    HabilitaModo(QStringLiteral("Alterar"));
    PoeNaLista(combo_[1], texto_[1]->text());
    PoeNaLista(comboEstC_, textoC_[4]->text());
    PoeNaLista(comboEstR_, textoR_[4]->text());
    // A known city puts its state into the list, as picking it would.
    PoeNaLista(comboCidC_, textoC_[3]->text());
    PoeNaLista(comboCidR_, textoR_[3]->text());
    esqueceCopias(); // what shows is the record's own
    p.EstaInserindo = false;
    p.EstaAlterando = true;
    QWidget* primeiro = pasta_->currentIndex() == 1   ? static_cast<QWidget*>(textoC_[0])
                        : pasta_->currentIndex() == 2 ? static_cast<QWidget*>(textoR_[0])
                                                      : static_cast<QWidget*>(texto_[0]);
    primeiro->setFocus();
}

void Clientes::ExcluindoCliente() {
    if (TotalRegistros < 1 || !dadosClientes_) {
        MsgBox(QStringLiteral("Não tem nenhum registro"), vb::Information, QStringLiteral("Excluir"));
        return;
    }
    comum::BancoDados& banco = *comum::programa().banco;
    const qint64 codigo = UltimoCodigo[size_t(TipoAtual)];
    const Recusa recusa = RecusaExclusao(TipoAtual);
    bool pode = false;
    try {
        pode = PodeExcluir(banco, TipoAtual, codigo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Excluindo Registro"), e.descricao(), e.numero());
    }
    if (!pode) {
        MsgBox(recusa.texto, vb::Information, recusa.titulo);
        return;
    }
    if (MsgBox(QStringLiteral("Apaga este Registro?"), vb::YesNo | vb::Question, QStringLiteral("Excluir")) != vb::Yes)
        return;
    const int posicao = std::max(0, dadosClientes_->AbsolutePosition());
    try {
        if (!ExcluindoPessoa(banco, TipoAtual, codigo)) {
            MsgBox(recusa.texto, vb::Information, recusa.titulo);
            return;
        }
        dadosClientes_->Requery();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Excluindo Registro"), e.descricao(), e.numero());
        return;
    }
    TotalRegistros = TotalDeRegistros();
    if (TotalRegistros < 1) {
        MsgBox(QStringLiteral("Excluindo o último Registro"), vb::OKOnly, QStringLiteral("Excluindo Nome"));
        LimpandoCampos();
        RegistroAtual = 0;
        UltimoCodigo[size_t(TipoAtual)] = 0;
    } else {
        // The next person takes the deleted one's place; after the last, the new last.
        RegistroAtual = std::min(posicao, TotalRegistros - 1) + 1;
        dadosClientes_->setAbsolutePosition(RegistroAtual - 1);
    }
    NumerandoRegistro();
}

void Clientes::Gravando(int BotaoIndice) {
    comum::Programa& p = comum::programa();
    if (BotaoIndice == 0) {
        comum::TocaSom(7);
        // The last billing value reaches its copies even when Gravar came from the billing box.
        saiCobranca(nullptr);
        comum::BancoDados& banco = *p.banco;
        if (p.EstaInserindo) {
            const EstadoNome estado = VerificaNome(banco, TipoAtual, NomeParaGravar());
            if (estado == EstadoNome::EmBranco) {
                if (MsgBox(QStringLiteral("Nome do Cliente em Branco.\r\rVai digitar o nome do Cliente?"),
                           vb::YesNo | vb::Exclamation, QStringLiteral("Cliente em Branco")) == vb::Yes)
                    focoVisivel();
                else
                    Gravando(1);
                return;
            }
            if (estado == EstadoNome::Existente) {
                comum::TocaSom(1);
                if (MsgBox(QStringLiteral("O nome deste Cliente já existe.\rQuer alterar o nome do cliente?"),
                           vb::YesNo | vb::Information, QStringLiteral("Nome Existente")) == vb::Yes)
                    focoVisivel();
                else
                    Gravando(1);
                return;
            }
        }
        Gravacao g;
        try {
            g = GravandoPessoa(banco, TipoAtual, PessoaDosCampos());
        } catch (const comum::ErroBanco& e) {
            // Nothing was written; the edit stays open for a correction or a cancel.
            comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
            return;
        }
        if (g.conferencia != comum::Conferencia::Igual) {
            Recusada(g.conferencia, UltimoCodigo[size_t(TipoAtual)]);
            return;
        }
        for (const QString& cidade : g.cidadesNovas) {
            comboCidC_->Adiciona(cidade);
            comboCidR_->Adiciona(cidade);
        }
        AtividadeAtual = g.atividade;
        termina(g.codigo);
        return;
    }
    if (BotaoIndice == 1) {
        comum::TocaSom(7);
        if (p.EstaInserindo && TotalRegistros == 0) {
            RegistroAtual = 0;
            Status()->defineTexto(3, QStringLiteral("Registro 0/0"));
        }
    }
    termina(0);
}

void Clientes::Recusada(comum::Conferencia c, qint64 codigo) {
    comum::AvisaConferencia(c, QStringLiteral("registro"));
    termina(codigo);
}

// The end of a save, a cancel or any other return to browsing.
void Clientes::termina(qint64 codigo) {
    comum::Programa& p = comum::programa();
    const bool gravou = codigo != 0;
    p.EstaInserindo = false;
    p.EstaAlterando = false;
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    HabilitaModo(QStringLiteral("Visualizar"));
    MovimentoVisivel(true);
    if (gravou) OrdenarClientes(codigo);
    NumerandoRegistro();
    focoVisivel();
}

void Clientes::focoVisivel() {
    const comum::Programa& p = comum::programa();
    if (p.EstaInserindo) {
        // Back to the name, on its tab, for the user to type it.
        pasta_->setCurrentIndex(0);
        combo_[0]->setFocus();
        return;
    }
    // Browsing: the numbering may have put the focus on a navigation button; anything hidden
    // (the lists of the edit) gives it up.
    const QWidget* atual = focusWidget();
    if (atual && atual->isVisible() && atual->isEnabled()) return;
    if (!FocaNavegacao()) centralWidget()->setFocus();
}

// The kind read again in name order, staying on the saved person (found by its code, since a
// name may be shared with another kind).
void Clientes::OrdenarClientes(qint64 codigo) {
    if (!dadosClientes_) return;
    try {
        dadosClientes_->Requery();
        TotalRegistros = TotalDeRegistros();
        if (dadosClientes_->FindFirst(QStringLiteral("Codigo = ?"), {codigo})) {
            RegistroAtual = dadosClientes_->AbsolutePosition() + 1;
        } else if (TotalRegistros > 0) {
            // Gone meanwhile (another PC deleted it): its neighbour takes its place, as after a delete.
            RegistroAtual = std::clamp(RegistroAtual, 1, TotalRegistros);
            dadosClientes_->setAbsolutePosition(RegistroAtual - 1);
        } else {
            RegistroAtual = 0;
            LimpandoCampos();
            UltimoCodigo[size_t(TipoAtual)] = 0;
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Ordenar Nomes"), e.descricao(), e.numero());
    }
}

} // namespace pessoas
