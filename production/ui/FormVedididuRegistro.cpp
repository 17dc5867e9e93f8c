// The report record: showing, emptying, starting, checking, deleting, saving and cancelling a
// production report. The rows are core/RelatorioProducao's: the save and the delete are one
// transaction each there, and their messages are shown here once it has ended.
#include "FormVedididu.h"
#include "core/BancoDados.h"
#include "core/ContasProducao.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/ImpressaoDocumento.h"
#include "core/LinhasEditaveis.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "products/core/ArvoreComposicao.h"
#include "sales/core/Reserva.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/ListaLinhas.h"
#include "ui/TeclaEnter.h"
#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace producao {

namespace {

using comum::MsgBox;
namespace vb = comum::vb;

const QString TituloExcluir = QStringLiteral("Excluir Relatório de Produção");

void Informa(const QString& texto, const QString& titulo) {
    MsgBox(texto, vb::Information, titulo);
}

ItensRelatorio ItensVazios() {
    return ItensRelatorio{ItemRelatorio{}};
}

// The order picker refilled from the rows as they are now (an order closed or reopened by a save,
// a delete or another PC), the orders under alteration included.
void PreenchendoOrdens(FormVedididu& j) {
    comum::CaixaEntrada* combo = j.Combo(0);
    if (!combo) return;
    const QStringList ordens = PreenchendoOF(j.banco(), &j.Alteracao);
    combo->Limpa();
    combo->Preenche(ordens);
}

// NumeroRel's own handlers, connected once, by the first report shown or the first edit: the whole
// text selected on entry, the number check on leaving.
void LigaNumero(FormVedididu& j) {
    comum::CampoMascara* numero = j.NumeroRel();
    if (!numero || numero->property("ligadoRegistro").toBool()) return;
    numero->setProperty("ligadoRegistro", true);
    QObject::connect(numero, &comum::CampoMascara::ganhouFoco, &j, [] { comum::SelecionaTexto(); });
    QObject::connect(numero, &comum::CampoMascara::perdeuFoco, &j, &FormVedididu::VerificaNumeroRel);
}

// Bands, mode and flags of a report entered or altered.
void EntraEdicao(FormVedididu& j, bool inserindo) {
    j.MovimentoVisivel(false);
    if (j.Menu()) {
        j.Menu()->MostraBarra(QStringLiteral("Barra1"), false);
        j.Menu()->MostraBarra(QStringLiteral("Barra2"), true);
    }
    j.HabilitaModo(inserindo ? QStringLiteral("Inserir") : QStringLiteral("Alterar"));
    comum::programa().EstaInserindo = inserindo;
    comum::programa().EstaAlterando = !inserindo;
    j.Alteracao.Limpa();
    LigaNumero(j);
}

// DadosOrdem read again (a report saved, deleted or numbered on another PC) and the report total.
void ReleDadosOrdem(FormVedididu& j) {
    j.TotalRegistros = j.TotalDeRegistros();
}

// The position kept within the reports there are now, DadosOrdem on it.
void AjustaPosicao(FormVedididu& j, int posicao) {
    comum::Cursor* c = j.DadosOrdem();
    if (!c || j.TotalRegistros < 1) {
        j.RegistroAtual = 0;
        return;
    }
    j.RegistroAtual = std::clamp(posicao, 1, j.TotalRegistros);
    c->setAbsolutePosition(j.RegistroAtual - 1);
}

// Runs one of the core's write commands (one transaction, rolled back whole on a failure); a
// composition cycle or a database error is shown after it. False when it failed.
bool Escreve(const QString& rotina, const std::function<void()>& comando) {
    try {
        comando();
        return true;
    } catch (const produtos::ErroComposicao& e) {
        produtos::MostraErroComposicao(e);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(rotina, e.descricao(), e.numero());
    }
    return false;
}

void PoeTexto(comum::CaixaEntrada* campo, const ValorConta& valor) {
    if (campo) campo->DefineTexto(valor.Calculado ? valor.Texto : QString());
}

void PoeDesvio(comum::CaixaEntrada* campo, const DesvioConta& desvio) {
    PoeTexto(campo, desvio);
    if (!campo || !desvio.Calculado) return;
    QPalette pal = campo->editor()->palette();
    pal.setColor(QPalette::Text, desvio.Maior ? QColor(255, 0, 0) : QColor(0, 0, 255));
    campo->editor()->setPalette(pal);
}

} // namespace

void FormVedididu::LimpandoCampos() {
    if (!numeroRel_) return;
    numeroRel_->DefineTexto(QString());
    dataVedididu_->DefineTexto(QString());
    // The order picker keeps its open orders: only its choice goes.
    combo_[0]->DefineSelecionado(0);
    combo_[0]->DefineTexto(QString());
    combo_[1]->Limpa();
    combo_[1]->DefineTexto(QString());
    unidProd_->DefineTexto(QString());
    qdeProd_->Limpa();
    qdeFalta_->Limpa();
    listaProd_->Limpa();
    for (comum::CaixaEntrada* c : campo_)
        c->DefineTexto(QString());
    for (comum::CaixaEntrada* c : consumo_)
        c->DefineTexto(QString());
}

void FormVedididu::MostraRelatorio() {
    if (TotalRegistros <= 0 || !dadosOrdem_ || !numeroRel_) return;
    LigaNumero(*this);
    LimpandoCampos();
    Itens = ItensVazios();
    Guardados = ItensVazios();
    ImpressaoMostrada.clear();
    Disponivel = 0;
    std::optional<RelatorioProducao> relatorio;
    try {
        RelatorioAtual = dadosOrdem_->inteiro(QStringLiteral("NumRelatorio"));
        relatorio = LeRelatorio(banco(), RelatorioAtual);
    } catch (const comum::ErroBanco& e) {
        // 3167/3021: the report went meanwhile; it shows nothing rather than the last one.
        if (e.numero() != 3167 && e.numero() != 3021)
            comum::MostraErro(QStringLiteral("Mostra Relatório"), e.descricao(), e.numero());
    }
    if (!relatorio) {
        // Gone meanwhile: neither altered nor deleted from an empty screen.
        RelatorioAtual = 0;
        LimpaProd();
        return;
    }
    numeroRel_->DefineTexto(NumeroRelatorioMostrado(relatorio->NumeroDocto));
    dataVedididu_->DefineData(relatorio->DataEmissao);
    const double registrado[] = {relatorio->HomemConcreto, relatorio->HomemFerragem, relatorio->ConsumoCimento,
                                 relatorio->ConsumoFerragem};
    for (int i = 0; i < 4; ++i)
        consumo_[size_t(i)]->DefineTexto(comum::TextoBR(registrado[i]));
    Itens = relatorio->Itens;
    Guardados = relatorio->Guardados;
    ImpressaoMostrada = relatorio->Impressao;
    for (qsizetype i = 1; i < Itens.size(); ++i) {
        listaProd_->InsertRow(LinhaDoItem(Itens[i]));
        Disponivel = Itens[i].QdeProduzida + Itens[i].QdeFalta;
    }
    MostraContas();
    const int linhas = listaProd_->ListCount();
    if (linhas == 0)
        LimpaProd();
    else
        MostrarProd(LinhaProd >= 0 && LinhaProd < linhas ? LinhaProd : 0);
}

void FormVedididu::MostraContas() {
    if (!numeroRel_) return;
    QList<ItemProduzido> itens;
    for (qsizetype i = 1; i < Itens.size(); ++i)
        itens.append({Itens[i].CodigoProduto, Itens[i].QdeProduzida});
    const ConsumoRegistrado registrado{consumo_[0]->Valor(), consumo_[1]->Valor(), consumo_[2]->Valor(),
                                       consumo_[3]->Valor()};
    ContasRelatorio contas;
    try {
        contas = FazendoContas(banco(), itens, registrado);
    } catch (const produtos::ErroComposicao& e) {
        for (int i = 4; i < 12; ++i)
            consumo_[size_t(i)]->DefineTexto(QString());
        produtos::MostraErroComposicao(e);
        return;
    } catch (const comum::ErroBanco& e) {
        for (int i = 4; i < 12; ++i)
            consumo_[size_t(i)]->DefineTexto(QString());
        comum::MostraErro(QStringLiteral("Fazendo Contas"), e.descricao(), e.numero());
        return;
    }
    PoeTexto(consumo_[4], contas.CimentoPrevisto);
    PoeTexto(consumo_[5], contas.AcoPrevisto);
    PoeTexto(consumo_[6], contas.ConcretoPrevisto);
    PoeTexto(consumo_[7], contas.ConcretoPorHomem);
    PoeTexto(consumo_[8], contas.ArmaduraPorHomem);
    PoeTexto(consumo_[9], contas.ConcretoArmadoPorHomem);
    PoeDesvio(consumo_[10], contas.DesvioCimento);
    PoeDesvio(consumo_[11], contas.DesvioAco);
    vendas::AvisosReserva novos;
    for (const vendas::AvisoReserva& a : contas.Avisos)
        if (!AvisosMostrados.contains(a)) {
            AvisosMostrados.append(a);
            novos.append(a);
        }
    vendas::MostraAvisosReserva(novos);
}

void FormVedididu::InserindoRelatorio() {
    if (!numeroRel_) return;
    try {
        PreenchendoOrdens(*this);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Inserindo"), e.descricao(), e.numero());
    }
    if (combo_[0]->Quantidade() == 0) {
        Informa(QStringLiteral("Não existe nenhuma Ordem de Fabricação para produzir."),
                QStringLiteral("Nenhuma Ordem de Fabricação"));
        return;
    }
    MarcadorSalvo.reset();
    try {
        if (TotalRegistros >= 1 && dadosOrdem_) MarcadorSalvo = dadosOrdem_->Bookmark();
    } catch (const comum::ErroBanco&) {
        // No current report: the cancel then goes by the report on show.
    }
    LimpandoCampos();
    Status()->defineTexto(3, QStringLiteral("Registro %1/%1").arg(TotalRegistros + 1));
    comum::MostraStatus(QStringLiteral("Inserindo novo registro"));
    EntraEdicao(*this, true);
    if (pasta_->Atual() != 0) pasta_->DefineAtual(0);
    Itens = ItensVazios();
    Guardados = ItensVazios();
    RelatorioAlterado = 0;
    numeroRel_->setFocus();
}

void FormVedididu::AlterandoRelatorio() {
    if (!numeroRel_) return;
    if (TotalRegistros <= 0 || RelatorioAtual == 0) {
        Informa(QStringLiteral("Não tem nenhum registro"), QStringLiteral("Alterar"));
        return;
    }
    MarcadorSalvo.reset();
    try {
        if (dadosOrdem_) MarcadorSalvo = dadosOrdem_->Bookmark();
    } catch (const comum::ErroBanco&) {
    }
    // The edit starts from the report as stored now; one another PC deleted is said so and the
    // list read again.
    MostraRelatorio();
    if (RelatorioAtual == 0) {
        Informa(QStringLiteral("Registro não encontrado."), QStringLiteral("Alterar"));
        const int posicao = RegistroAtual;
        try {
            ReleDadosOrdem(*this);
            AjustaPosicao(*this, posicao);
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Alterando"), e.descricao(), e.numero());
        }
        MarcadorSalvo.reset();
        NumerandoRegistro();
        return;
    }
    comum::MostraStatus(QStringLiteral("Alterando Registro"));
    // The report the user sees; the save compares it with the stored one.
    RelatorioAlterado = RelatorioAtual;
    EntraEdicao(*this, false);
    numeroRel_->setFocus();
}

void FormVedididu::VerificaNumeroRel() {
    static bool verificando = false;
    NumeroDuplicado = false;
    const comum::Programa& p = comum::programa();
    if (!p.Editando() || verificando || !numeroRel_) return;
    // The focus taken by a message box or a pop-up is no move out of the field.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    verificando = true;
    std::optional<ConflitoNumero> conflito;
    try {
        conflito = VerificaNumero(banco(), NumeroRelatorioArmazenado(numeroRel_->TextoBruto()),
                                  p.EstaAlterando ? RelatorioAlterado : 0);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Verifica Número"), e.descricao(), e.numero());
    }
    if (conflito) {
        Informa(conflito->texto, conflito->titulo);
        NumeroDuplicado = true;
        // The edit is abandoned, nothing saved, and the report holding the number is shown.
        if (editor_) editor_->CancelaAberta();
        HabilitaProd(false);
        try {
            ReleDadosOrdem(*this);
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Verifica Número"), e.descricao(), e.numero());
        }
        RelatorioAtual = conflito->NumRelatorio;
        Gravando(-1);
        NumeroDuplicado = false;
    }
    verificando = false;
}

void FormVedididu::ExcluindoRelatorio() {
    if (TotalRegistros <= 0 || !dadosOrdem_) {
        Informa(QStringLiteral("Não tem nenhum registro"), TituloExcluir);
        return;
    }
    if (MsgBox(QStringLiteral("Deseja apagar este relatório?"), vb::YesNo | vb::Question | vb::DefaultButton2,
               TituloExcluir) != vb::Yes)
        return;
    const int posicao = RegistroAtual;
    GravacaoRelatorio r;
    // Nothing deleted on a failure: the report stays as it was.
    if (!Escreve(QStringLiteral("Excluindo Registro"),
                 [&] { r = producao::ExcluindoRelatorio(banco(), RelatorioAtual); }))
        return;
    // Deleted now or by another PC already: either way the report is gone.
    try {
        ReleDadosOrdem(*this);
        PreenchendoOrdens(*this);
        if (TotalRegistros < 1) {
            Informa(QStringLiteral("Excluindo o último Registro"), QStringLiteral("Excluindo Relatório de Produção"));
            LimpandoCampos();
            Itens = ItensVazios();
            Guardados = ItensVazios();
            RelatorioAtual = 0;
        }
        // The next report takes the deleted one's place; after the last, the new last.
        AjustaPosicao(*this, posicao);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Excluindo Registro"), e.descricao(), e.numero());
    }
    NumerandoRegistro();
    vendas::MostraAvisosReserva(r.avisos);
}

void FormVedididu::VerificaDados() {
    DadosOk = comum::DatasValidas(*this);
    if (!DadosOk) return;
    pasta_->DefineAtual(0);
    if (numeroRel_->TextoBruto().trimmed().size() < 6) {
        Informa(QStringLiteral("Número do relatório incorreto.\rÉ necessário corrigir.\r"),
                QStringLiteral("Número do Relatório incorreto"));
        DadosOk = false;
        numeroRel_->setFocus();
        return;
    }
    if (!dataVedididu_->Data().isValid()) {
        Informa(QStringLiteral("Data do relatório não válida.\r"), QStringLiteral("Data inválida"));
        DadosOk = false;
        dataVedididu_->setFocus();
        return;
    }
    const bool itemAberto =
        editor_ ? editor_->Aberta() : (botaoProd_[0] && botaoProd_[0]->text() == QStringLiteral("Gravar Item"));
    if (!itemAberto) return;
    pasta_->DefineAtual(0);
    DadosOk = false;
    CampoFaltante = PodeGravarProd();
    if (CampoFaltante == -1) {
        Informa(QStringLiteral("Tem que teclar o botão Gravar Item\rou Cancelar, para prosseguir."),
                QStringLiteral("Teclar Gravar ou Cancelar?"));
        return;
    }
    Informa(comum::TextoFaltaCompletar(), QStringLiteral("Preencher Campo ou Cancelar"));
    QWidget* const campos[] = {combo_[0], combo_[1], qdeProd_};
    if (CampoFaltante >= 0 && CampoFaltante <= 2) campos[CampoFaltante]->setFocus();
}

void FormVedididu::Gravando(int Modo) {
    comum::Programa& p = comum::programa();
    // A line still open is dropped as its Cancelar would; the save's check refuses one, so only
    // the cancel finds it.
    if (editor_) editor_->CancelaAberta();
    HabilitaProd(false);

    // Only an edit under way is saved: outside one the fields may hold any report.
    if (Modo == 0 && !p.Editando()) Modo = -1;
    if (Modo == 0) {
        RelatorioProducao relatorio;
        relatorio.NumRelatorio = p.EstaInserindo ? 0 : RelatorioAlterado;
        relatorio.NumeroDocto = NumeroRelatorioArmazenado(numeroRel_->TextoBruto());
        relatorio.DataEmissao = dataVedididu_->Data();
        relatorio.HomemConcreto = consumo_[0]->Valor();
        relatorio.HomemFerragem = consumo_[1]->Valor();
        relatorio.ConsumoCimento = consumo_[2]->Valor();
        relatorio.ConsumoFerragem = consumo_[3]->Valor();
        relatorio.Itens = Itens.isEmpty() ? ItensVazios() : Itens;
        relatorio.Guardados = Guardados.isEmpty() ? ItensVazios() : Guardados;
        relatorio.Impressao = ImpressaoMostrada;
        GravacaoRelatorio r;
        // Nothing written on a failure: the report stays in edit as typed.
        if (!Escreve(QStringLiteral("Gravando"), [&] { r = GravandoRelatorio(banco(), relatorio); })) return;
        if (r.resultado == GravacaoRelatorio::NumeroExistente) {
            // Another PC took the number after the check: the edit stays for another number.
            if (r.conflito) Informa(r.conflito->texto, r.conflito->titulo);
            numeroRel_->setFocus();
            return;
        }
        const int posicao = RegistroAtual;
        try {
            ReleDadosOrdem(*this);
            if (r.resultado == GravacaoRelatorio::NaoEncontrado) {
                comum::AvisaDocumentoExcluido(QStringLiteral("relatório"));
                AjustaPosicao(*this, posicao);
            } else if (r.resultado == GravacaoRelatorio::Alterado) {
                // Back on the report as the other PC left it.
                comum::AvisaDocumentoAlterado(QStringLiteral("relatório"));
                RelatorioAtual = r.NumRelatorio;
            } else {
                RelatorioAtual = r.NumRelatorio;
            }
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
        }
        Gravando(-1);
        vendas::MostraAvisosReserva(r.avisos);
        return;
    }

    if (Modo == 1) {
        // Nothing was written: back to the report shown before the edit.
        if (TotalRegistros <= 0 || !MarcadorSalvo || !dadosOrdem_) {
            LimpandoCampos();
            Itens = ItensVazios();
            Guardados = ItensVazios();
        } else {
            try {
                dadosOrdem_->setBookmark(*MarcadorSalvo);
                RegistroAtual = dadosOrdem_->AbsolutePosition() + 1;
            } catch (const comum::ErroBanco&) {
                // The report went meanwhile: the reports as they are now.
                try {
                    const int posicao = RegistroAtual;
                    ReleDadosOrdem(*this);
                    AjustaPosicao(*this, posicao);
                } catch (const comum::ErroBanco& e) {
                    comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
                }
            }
        }
    }

    // Closing steps, after a save, a cancel, a number conflict or any other Modo.
    p.EstaInserindo = false;
    p.EstaAlterando = false;
    MarcadorSalvo.reset();
    RelatorioAlterado = 0;
    if (menu_) {
        menu_->MostraBarra(QStringLiteral("Barra1"), true);
        menu_->MostraBarra(QStringLiteral("Barra2"), false);
    }
    HabilitaModo(QStringLiteral("Visualizar"));
    MovimentoVisivel(true);
    Alteracao.Limpa();
    UltimaOrdem.clear();
    QdeAtiva = false;
    if (listaProd_) listaProd_->DefineSomenteLeitura(false);
    try {
        PreenchendoOrdens(*this);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
    }
    if (TotalRegistros <= 0) {
        // Nothing left to show: neither the edit nor a deleted report stays on the fields.
        LimpandoCampos();
        Itens = ItensVazios();
        Guardados = ItensVazios();
        RelatorioAtual = 0;
    } else if (RelatorioAtual != 0) {
        VaiNaFicha(RelatorioAtual);
    }
    NumerandoRegistro();
    if (listaProd_ && listaProd_->ListCount() > 0)
        MostrarProd(LinhaProd > 0 && LinhaProd < listaProd_->ListCount() ? LinhaProd : 0);
}

void FormVedididu::VaiNaFicha(qint64 Codex) {
    if (!dadosOrdem_) return;
    try {
        if (dadosOrdem_->FindFirst(QStringLiteral("NumRelatorio = ?"), {Codex}))
            RegistroAtual = dadosOrdem_->AbsolutePosition() + 1;
    } catch (const comum::ErroBanco&) {
        // Not found: nothing changes.
    }
}

void FormVedididu::LeOrdens() {
    PreenchendoOrdens(*this);
}

} // namespace producao
