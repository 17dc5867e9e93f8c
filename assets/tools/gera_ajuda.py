#!/usr/bin/env python3
"""Writes the help sets under assets/Ajuda/: one folder per help file ("Ajuda/Duvavoza.chm" is the
folder "Ajuda/Duvavoza/"), index.html the table of contents (topic 0) and <number>.html each topic.
Run from the repository's root: python3 assets/tools/gera_ajuda.py"""
import html
import os

COMUNS = {
    25000: ("Filtro de pesquisa",
            "Escolha o campo, a condição e o valor procurado e clique em Procurar. Os registros encontrados "
            "ficam marcados e a janela passa ao modo filtro; use os botões de movimento para percorrê-los e "
            "&quot;Sair do Modo Filtro&quot; para voltar a todos os registros."),
}

CONJUNTOS = {
    # The registry opens 3001 to 3003 for its three tabs; the warehouse, which shares this set,
    # opens 3001 for its panel.
    "Duvavoza": ("Cadastro de Clientes, Fornecedores, Vendedores e Compradores", {
        3001: ("Nome e Dados; Almoxarifado",
               "No cadastro de pessoas, a aba Nome e Dados guarda o nome, a atividade, os documentos (CNPJ ou CPF, "
               "inscrição estadual), os telefones, o e-mail e a página da pessoa. No Controle do Duzerarivuza, o "
               "almoxarifado registra as ferramentas e os bens emprestados aos funcionários: empréstimo, devolução "
               "e relatórios."),
        3002: ("Endereço de Cobrança", "Endereço, bairro, cidade, estado e CEP para onde vão as cobranças."),
        3003: ("Endereço Comercial ou Residencial", "Segundo endereço da pessoa, usado nas entregas e nos contatos."),
        25000: COMUNS[25000],
    }),
    "Contas": ("Plano de Contas e Livro Caixa", {
        100: ("Lançamentos do caixa", "Inclua, altere ou exclua lançamentos de entrada e saída com data, histórico e categoria."),
        200: ("Períodos do caixa", "Escolha dia, semana, quinzena, mês ou semestre para ver os lançamentos e o saldo do período."),
        300: ("Arquivo morto do caixa", "Os meses encerrados podem ser transferidos para o arquivo morto e carregados de volta."),
        26000: ("Níveis de contas", "As contas têm cinco níveis; cada nível agrupa as contas do nível seguinte."),
        27000: ("Relatórios de contas", "Monte árvores de contas e imprima os totais de cada ramo no período escolhido."),
        25000: COMUNS[25000],
    }),
    "Quiroza": ("Controle Bancário", {
        100: ("Contas bancárias", "Cadastre banco, agência, número da conta e saldo inicial de cada conta."),
        200: ("Movimento bancário", "Cheques, débitos, depósitos e créditos de cada conta, com data e histórico."),
        300: ("Conciliação", "Marque os movimentos que constam no extrato do banco para conferir o saldo."),
        400: ("Cheques pré-datados", "Acompanhe os cheques com data futura e o dia em que serão compensados."),
        500: ("Impressão de cheques", "Ajuste a posição dos campos do cheque de cada conta e imprima com o valor por extenso."),
        27000: ("Relatórios bancários", "Extratos e relações de cheques por período e por conta."),
        25000: COMUNS[25000],
    }),
    "Tesmira": ("Entradas de Produtos, Contas a Pagar e a Receber", {
        3001: ("Documento", "Fornecedor ou cliente, datas, número do documento e valor total da compra ou venda."),
        3002: ("Parcelas", "Vencimentos, valores e pagamentos de cada parcela; as parcelas pagas vão ao livro caixa."),
        3003: ("Itens", "Produtos e insumos da compra, com quantidade e preço; a gravação atualiza o estoque."),
        3004: ("Entregas", "Confirme as entregas das ordens de entrega; a quantidade entregue sai do estoque."),
        25000: COMUNS[25000],
    }),
    "Vedididu": ("Controle de Produção", {
        3001: ("Relatório de produção", "Registre o que foi produzido em cada ordem de fabricação e o consumo de insumos."),
        25000: COMUNS[25000],
    }),
    # "Traços de Concreto" is written by hand (its window, dialogs and wizard); not generated here.
    "Rezove": ("Vendas e Orçamentos", {
        3001: ("Pedido ou orçamento", "Cliente, vendedor, datas e número do documento."),
        3002: ("Itens", "Produtos vendidos, quantidades, preços e descontos."),
        3003: ("Pagamento", "Condição de pagamento e parcelas; vencimentos em fim de semana passam ao dia útil seguinte."),
        3004: ("Fabricação e entrega", "Ordens de fabricação e de entrega emitidas para o pedido."),
        25000: COMUNS[25000],
    }),
    # The maintenance program opens its contents (topic 0); each operation has its page.
    "Dadirurizi": ("Manutenção do Banco de Dados", {
        3001: ("Reparar e Compactar",
               "Verifica o banco de dados inteiro, corrige um arquivo danificado e o compacta, diminuindo seu "
               "tamanho. Feche antes os programas do sistema em todos os computadores: enquanto algum deles usa "
               "o banco de dados, a manutenção não altera nada e avisa. Se o banco de dados não existir, pode-se "
               "criar um banco de dados em branco."),
        3002: ("Gravar Backup",
               "Grava uma cópia de segurança do banco de dados em um arquivo zip escolhido (proposto "
               "&quot;empresa.zip&quot;). A cópia pode ser feita com os outros programas abertos. Não é permitida "
               "com arquivos mortos carregados. É conveniente fazer uma cópia diária."),
        3003: ("Recuperar Backup",
               "Recupera o banco de dados de uma cópia de segurança em zip. Só o arquivo Empresa.mdb da cópia é "
               "usado, e só depois de verificado; o banco de dados atual é substituído por ele. Feche antes os "
               "outros programas do sistema."),
        3004: ("Transferir para Arquivo Morto",
               "Escolha a data limite: os pedidos e as compras entregues e quitados com data de emissão até ela, "
               "com suas parcelas, itens e entregas, e as ordens de fabricação produzidas e os relatórios de "
               "produção até ela, passam para os arquivos mortos mensais da pasta Arquivo Morto."),
        3005: ("Carregar de Arquivo Morto",
               "Marque os meses que deseja consultar e, se quiser, os dados correntes. Os programas do sistema "
               "passam a mostrar esses meses. Depois da consulta, use Restaurar o Arquivo Corrente: o que for "
               "alterado enquanto os arquivos mortos estão carregados é descartado."),
        3006: ("Restaurar o Arquivo Corrente",
               "Volta ao banco de dados corrente, guardado antes da carga dos arquivos mortos. Feche antes os "
               "outros programas do sistema."),
    }),
    "Sobre o Sistema": ("Sistema Lumetra", {
        30020: ("Sobre o sistema", "O Sistema Lumetra reúne os programas do escritório da fábrica de pré-moldados. "
                "Para adquirir ou ampliar a licença, fale com o suporte pelo menu Ajuda, Enviar e-mail."),
        31020: ("Nova versão", "O Menu verifica se há uma versão mais nova. Feche os programas antes de atualizar."),
    }),
    "Menu": ("Menu do Sistema Lumetra", {}),
    "PassoaPasso": ("Aprendendo Passo a Passo", {}),
}

INTRO = {
    "Menu": "Clique na figura de um programa para abri-lo. Os botões Cores, Sobre, Atualização, Ajuda e Sair ficam nas bordas da janela.",
    "PassoaPasso": "Comece pelos cadastros (clientes, produtos e contas), depois registre orçamentos e pedidos, a produção, as entregas e os recebimentos.",
}

PAGINA = """<!DOCTYPE html>
<html lang="pt-BR"><head><meta charset="utf-8"><title>{titulo}</title>
<style>body{{font-family:Verdana,sans-serif;font-size:10pt;margin:2em;color:#000080}}</style></head>
<body><h1>{titulo}</h1>
{corpo}
</body></html>
"""


def main():
    base = os.path.join("assets", "Ajuda")
    for pasta, (titulo, topicos) in CONJUNTOS.items():
        destino = os.path.join(base, pasta)
        os.makedirs(destino, exist_ok=True)
        itens = "".join(f'<li><a href="{n}.html">{html.escape(t)}</a></li>' for n, (t, _) in sorted(topicos.items()))
        corpo = f"<p>{INTRO.get(pasta, 'Escolha um assunto.')}</p>" + (f"<ul>{itens}</ul>" if itens else "")
        with open(os.path.join(destino, "index.html"), "w", encoding="utf-8") as f:
            f.write(PAGINA.format(titulo=html.escape(titulo), corpo=corpo))
        for n, (t, texto) in topicos.items():
            with open(os.path.join(destino, f"{n}.html"), "w", encoding="utf-8") as f:
                f.write(PAGINA.format(titulo=html.escape(t), corpo=f'<p>{texto}</p><p><a href="index.html">Sumário</a></p>'))


if __name__ == "__main__":
    main()
