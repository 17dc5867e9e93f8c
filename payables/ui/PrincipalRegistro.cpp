// The document on screen: its display, the three modes, a new or altered document, the delete of a
// purchase and the save or cancel that ends an edit.
#include "Principal.h"
#include "core/ArvoreComposicao.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Exclusao.h"
#include "core/Gravacao.h"
#include "core/ImpressaoDocumento.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "core/Visoes.h"
#include "sales/core/Parcelas.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/PainelEntregas.h"
#include "ui/PainelItens.h"
#include "ui/PainelPagtos.h"
#include "ui/Tela.h"
#include <QApplication>

namespace pagar {

namespace {

const char* const NomeDoTipo[4] = {"cliente", "fornecedor", "vendedor", "comprador"};

// The busy pointer for the length of a block.
struct Ampulheta {
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// ---- Display ------------------------------------------------------------------------------------

void Principal::mostraCabecalho() {
    const Documento& d = tela_->doc;
    const Cabecalho& c = d.Cab;
    numero_->DefineMascara(QString());
    numero_->DefineTexto(NumeroMostrado(d.Venda, c.NumeroDocumento));
    data_->DefineData(c.DataDocumento);
    vrTotal_->DefineValor(TotalMostrado(c));
    texto_[3]->DefineTexto(c.Historico.trimmed());
    texto_[0]->DefineTexto(c.NomeParte);
    texto_[4]->DefineTexto(c.NomeResponsavel);
    if (!d.Venda) texto_[5]->DefineTexto(c.NumeroRequisicao);
    pagtos_->Mostra();
    itens_->Mostra();
    entregas_->Mostra();
}

void Principal::MostraRegistro() {
    Tela& t = *tela_;
    if (TotalRegistros < 1 || RegistroAtual < 1 || RegistroAtual > Registro.size()) {
        t.doc = NovoDocumento(t.ModoVenda);
        CodigoAtual = 0;
        LimpandoCampos();
        LimpandoListas();
        return;
    }
    const qint64 codigo = Registro.at(RegistroAtual - 1);
    if (t.TipoConta >= 1 && t.TipoConta <= 4) CodigoPorVisao[static_cast<size_t>(t.TipoConta)] = codigo;
    CodigoAtual = codigo;
    t.ContaEscolhida = 0;
    Ampulheta ampulheta;
    try {
        t.doc = LeDocumento(banco(), t.ModoVenda, codigo);
    } catch (const comum::ErroBanco& e) {
        // Read on its own: a failure shows nothing of the document rather than half of it.
        t.doc = NovoDocumento(t.ModoVenda);
        LimpandoCampos();
        LimpandoListas();
        comum::MostraErro(QStringLiteral("Mostra Registro"), e.descricao(), e.numero());
        return;
    }
    LimpandoCampos();
    LimpandoListas();
    mostraCabecalho();
    // A chart level or product gone since the item was written: say which, once per show.
    for (const QString& aviso : t.doc.Avisos)
        comum::MsgBox(aviso);
}

// ---- Modes --------------------------------------------------------------------------------------

void Principal::HabilitaModo(const QString& Modo) {
    const std::optional<bool> editando = ModoEdicao(Modo);
    if (!editando) return;
    const bool ed = *editando;
    const Tela& t = *tela_;
    for (const char* id : {"ID_Editar", "ID_Relatórios", "ID_Visualizar"})
        menu_->Habilita(QString::fromUtf8(id), !ed);
    for (const char* id : {"ID_Gravar", "ID_Cancelar"})
        menu_->Habilita(QString::fromUtf8(id), ed);

    if (!ed) {
        for (comum::CaixaEntrada* p : partes_)
            p->hide();
        for (int i : {0, 3, 4, 5})
            texto_[static_cast<size_t>(i)]->DefineTravada(true);
        texto_[0]->show();
        texto_[4]->show();
        numero_->setReadOnly(true);
        data_->DefineTravada(true);
        data_->DefineEstilo(comum::CaixaEntrada::Simples);
        vrTotal_->setReadOnly(true);
        pagtos_->Habilita(false);
        itens_->Habilita(false);
        entregas_->Habilita(false);
        return;
    }
    // The party and the buyer or seller are typed into their lists' boxes, which take the place of
    // the two names shown while browsing.
    texto_[0]->hide();
    texto_[4]->hide();
    const bool venda = t.ModoVenda;
    ComboCliente()->setVisible(venda);
    ComboVendedor()->setVisible(venda);
    ComboForne()->setVisible(!venda);
    ComboComprador()->setVisible(!venda);
    // A purchase's header, and an open receivable's, are edited; a received one's stays as it is.
    const bool cabecalho = !venda || t.TipoConta == ContasReceber;
    numero_->setReadOnly(!cabecalho);
    data_->DefineTravada(!cabecalho);
    data_->DefineEstilo(cabecalho ? comum::CaixaEntrada::Data : comum::CaixaEntrada::Simples);
    texto_[3]->DefineTravada(!cabecalho);
    vrTotal_->setReadOnly(!cabecalho);
    texto_[5]->DefineTravada(false);
    pagtos_->Habilita(true);
    itens_->Habilita(true);
    entregas_->Habilita(true);
}

// ---- New and altered documents ------------------------------------------------------------------

void Principal::InserindoRegistro() {
    Tela& t = *tela_;
    t.doc = NovoDocumento(t.ModoVenda);
    LimpandoListas();
    CodigoAtual = 0;
    t.ContaEscolhida = 0;
    Status()->defineTexto(3, QStringLiteral("Registro %1/%1").arg(TotalRegistros + 1));
    comum::MostraStatus(QStringLiteral("Inserindo novo registro"));
    MostraMovimento(false);
    menu_->MostraBarra(QStringLiteral("Barra1"), false);
    menu_->MostraBarra(QStringLiteral("Barra2"), true);
    HabilitaModo(QStringLiteral("Inserir"));
    LimpandoCampos();
    defineEdicao(true, false);
    itens_->EsqueceNiveis();
    if (t.ModoVenda) {
        numero_->DefineMarcador(QLatin1Char(' '));
        numero_->DefineMascara(QStringLiteral("&&&-####"));
    }
    pasta_->DefineAtual(0);
    // The two name lists again: another PC may have registered someone since the load.
    const int tipo = t.TipoConta == ContasReceber ? 0 : t.TipoConta == ContasPagar ? 1 : -1;
    if (tipo < 0) return;
    try {
        preenchePartes(tipo);
        preenchePartes(tipo == 0 ? 2 : 3);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Inserindo"), e.descricao(), e.numero());
    }
    Parte(tipo)->setFocus();
}

void Principal::AlterandoRegistro() {
    Tela& t = *tela_;
    if (TotalRegistros < 1 || RegistroAtual < 1) {
        comum::MsgBox(QStringLiteral("Não tem nenhum registro"), comum::vb::Information, QStringLiteral("Alterar"));
        return;
    }
    const qint64 codigo = Registro.at(RegistroAtual - 1);
    // Read again: the save compares with the document as stored now, and one deleted on another PC
    // since it was shown cannot be altered.
    Documento d;
    try {
        d = LeDocumento(banco(), t.ModoVenda, codigo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Alterando"), e.descricao(), e.numero());
        return;
    }
    if (!d.Encontrado) {
        CodigoAtual = codigo;
        comum::AvisaDocumentoExcluido();
        releSemMostrado();
        return;
    }
    t.doc = d;
    CodigoAtual = codigo;
    t.ContaEscolhida = 0;
    LimpandoCampos();
    LimpandoListas();
    mostraCabecalho();
    comum::MostraStatus(QStringLiteral("Alterando Registro"));
    MostraMovimento(false);
    menu_->MostraBarra(QStringLiteral("Barra1"), false);
    menu_->MostraBarra(QStringLiteral("Barra2"), true);
    HabilitaModo(QStringLiteral("Alterar"));
    itens_->EsqueceNiveis();
    const int parte = t.ModoVenda ? 0 : 1;
    Parte(parte)->DefineTexto(texto_[0]->Texto());
    Parte(parte + 2)->DefineTexto(texto_[4]->Texto());
    defineEdicao(false, true);
    if (pasta_->Atual() == 0) Parte(parte)->setFocus();
}

// ---- Delete -------------------------------------------------------------------------------------

void Principal::ExcluindoRegistro() {
    Tela& t = *tela_;
    if (TotalRegistros < 1 || RegistroAtual < 1) {
        comum::MsgBox(QStringLiteral("Não tem nenhum registro"), comum::vb::Information, QStringLiteral("Excluir"));
        return;
    }
    // A sale belongs to the sales program and is never deleted here.
    if (t.ModoVenda) return;
    // Gone already: not asked about.
    if (excluidoNoutroPC()) return;
    const qint64 c = Registro.at(RegistroAtual - 1);
    if (comum::MsgBox(QStringLiteral("Apaga este Registro?"),
                      comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton1,
                      QStringLiteral("Excluir")) != comum::vb::Yes)
        return;
    // The document shown afterwards: the next one, or the one before the last.
    if (RegistroAtual >= Registro.size()) CompletaVisao();
    qint64 k = 0;
    if (RegistroAtual < Registro.size())
        k = Registro.at(RegistroAtual);
    else if (RegistroAtual >= 2)
        k = Registro.at(RegistroAtual - 2);
    ResultadoExclusao r;
    try {
        Ampulheta ampulheta;
        r = ExcluindoCompra(banco(), c);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Excluindo Registro"), e.descricao(), e.numero());
        return;
    } catch (const produtos::ErroComposicao& e) {
        produtos::MostraErroComposicao(e);
        return;
    }
    if (r.situacao == ResultadoExclusao::ChequesCompensados) {
        comum::MsgBox(TextoChequesCompensados(), comum::vb::Exclamation, TituloChequesCompensados());
        return;
    }
    // Deleted on another PC while the question was open: said once, in the common words.
    const bool outroPC = r.situacao == ResultadoExclusao::NaoEncontrada;
    if (outroPC) comum::AvisaDocumentoPedidoExcluido();
    if (t.TipoConta >= 1 && t.TipoConta <= 4) CodigoPorVisao[static_cast<size_t>(t.TipoConta)] = k;
    OrdenarVisao();
    for (const QString& aviso : r.avisos)
        comum::MsgBox(aviso, comum::vb::Exclamation, QStringLiteral("Excluir"));
    if (TotalRegistros == 0) {
        if (!outroPC)
            comum::MsgBox(QStringLiteral("Excluindo o último Registro"), comum::vb::OKOnly,
                          QStringLiteral("Último Registro"));
        LimpandoCampos();
    }
}

// ---- Save and cancel ----------------------------------------------------------------------------

void Principal::Gravando(int Modo) {
    Tela& t = *tela_;
    if (!t.Editando()) return;
    Documento d;
    if (Modo == 0) {
        // Every document names its people: one saved with a name no longer registered would fall out
        // of every view.
        const int tipos[2] = {t.ModoVenda ? 0 : 1, t.ModoVenda ? 2 : 3};
        qint64 codigos[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const int tipo = tipos[k];
            const QString nome = Parte(tipo)->Texto().trimmed();
            const QString quem = QString::fromLatin1(NomeDoTipo[tipo]);
            if (nome.isEmpty()) {
                comum::MsgBox(
                    QStringLiteral("O nome do %1 está em branco.\rEste campo não pode ficar em branco.\r").arg(quem),
                    comum::vb::Information, QStringLiteral("Nome em Branco"));
                pasta_->DefineAtual(0);
                Parte(tipo)->setFocus();
                return;
            }
            codigos[k] = EncontraPessoa(tipo, nome);
            if (codigos[k] == 0) {
                comum::MsgBox(
                    QStringLiteral("O %1 \"%2\" não está cadastrado.\rEscolha um nome da lista.").arg(quem, nome),
                    comum::vb::Information, QStringLiteral("Nome não cadastrado"));
                pasta_->DefineAtual(0);
                Parte(tipo)->setFocus();
                return;
            }
        }
        d = t.doc;
        d.Venda = t.ModoVenda;
        Cabecalho& c = d.Cab;
        c.Codigo = t.EstaInserindo ? 0 : CodigoAtual;
        c.CodigoParte = codigos[0];
        c.CodigoResponsavel = codigos[1];
        c.NomeParte = Parte(tipos[0])->Texto().trimmed();
        c.NomeResponsavel = Parte(tipos[1])->Texto().trimmed();
        c.NumeroDocumento = numero_->Texto();
        c.DataDocumento = data_->Data();
        c.ValorTotal = vrTotal_->ValorMoeda();
        c.Historico = texto_[3]->Texto();
        if (!t.ModoVenda) c.NumeroRequisicao = texto_[5]->Texto();
    }

    VerificaSequelas();
    qint64 codigo = t.EstaAlterando ? CodigoAtual : 0;
    QList<Aviso> avisos;
    if (Modo == 0) {
        ResultadoGravacao r;
        try {
            Ampulheta ampulheta;
            r = pagar::Gravando(banco(), d, t.ContaEscolhida);
        } catch (const comum::ErroBanco& e) {
            // The core reports an altered document deleted meanwhile as 3167 (record deleted).
            if (e.numero() != 3167 && e.numero() != 3021) {
                // Nothing was written: the edit stays open for another try or a cancel.
                comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
                return;
            }
            r = {};
            r.situacao = ResultadoGravacao::Excluido;
        } catch (const produtos::ErroComposicao& e) {
            produtos::MostraErroComposicao(e);
            return;
        }
        if (r.situacao == ResultadoGravacao::PagtosNaoSomam) {
            // Nothing written: the edit stays open on the instalments, to be put right.
            comum::MsgBox(vendas::TextoPagtosNaoSomam(vendas::ValorMostrado(d.Cab.ValorTotal) - r.DiferencaPagtos,
                                                      d.Cab.ValorTotal),
                          comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Parcelas não conferem"));
            pasta_->DefineAtual(0);
            pagtos_->BotaoLista(0)->setFocus();
            return;
        }
        if (r.situacao == ResultadoGravacao::Alterado) {
            // Nothing written: the document is shown as stored now.
            comum::AvisaDocumentoAlterado();
        } else if (r.situacao == ResultadoGravacao::Excluido) {
            comum::AvisaDocumentoExcluido();
            releSemMostrado();
            return;
        }
        if (r.Codigo != 0) codigo = r.Codigo;
        avisos = r.Avisos;
    }
    terminaEdicao(codigo);
    for (const Aviso& a : avisos)
        comum::MsgBox(a.texto, comum::vb::Exclamation, a.titulo);
}

qint64 Principal::vizinhoDoMostrado() const {
    const qsizetype i = Registro.indexOf(CodigoAtual);
    if (i < 0) return 0;
    if (i + 1 < Registro.size()) return Registro.at(i + 1);
    return i >= 1 ? Registro.at(i - 1) : 0;
}

void Principal::releSemMostrado() {
    Tela& t = *tela_;
    // The view is read again without it, on its neighbour as after a delete.
    if (const qsizetype i = Registro.indexOf(CodigoAtual); i < 0 || i + 1 >= Registro.size()) CompletaVisao();
    const qint64 vizinho = vizinhoDoMostrado();
    if (t.TipoConta >= 1 && t.TipoConta <= 4) CodigoPorVisao[static_cast<size_t>(t.TipoConta)] = vizinho;
    if (t.Editando())
        terminaEdicao(vizinho);
    else
        OrdenarVisao();
}

bool Principal::excluidoNoutroPC() {
    const Tela& t = *tela_;
    if (t.EstaInserindo || CodigoAtual == 0) return false;
    bool existe = true;
    try {
        existe = !comum::ImpressaoDocumento(banco(), FormaDocumento(t.ModoVenda), CodigoAtual).isEmpty();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Lendo Registro"), e.descricao(), e.numero());
        return true;
    }
    if (existe) return false;
    comum::AvisaDocumentoPedidoExcluido();
    releSemMostrado();
    return true;
}

void Principal::terminaEdicao(qint64 codigo) {
    Tela& t = *tela_;
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    defineEdicao(false, false);
    HabilitaModo(QStringLiteral("Visualizar"));
    MostraMovimento(true);
    numero_->DefineMascara(QString());
    comum::MostraStatus({});
    if (codigo != 0 && t.TipoConta >= 1 && t.TipoConta <= 4) CodigoPorVisao[static_cast<size_t>(t.TipoConta)] = codigo;
    OrdenarVisao();
}

} // namespace pagar
