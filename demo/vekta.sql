-- Demo database of the scale export: a small shop with weight and unit items, promotions,
-- accents, reduced descriptions, inactive products and products that do not go to the scale.
-- Column types use the Access type words the engine understands. Dates are ISO text, which the
-- engine reads as dates; the promotions are laid around the day the database is made.

CREATE TABLE TABELA_CONFIG (
    VERSAO TEXT(20),
    MINHA_UN INTEGER
);
INSERT INTO TABELA_CONFIG (VERSAO, MINHA_UN) VALUES ('11.01.001', 1);

CREATE TABLE TABELA_PRO (
    Codigo LONG PRIMARY KEY,
    Descricao TEXT(50),
    Descricao_reduzida TEXT(22),
    unidade TEXT(3),
    Preco_Venda CURRENCY,
    Inicio_Promocao DATE,
    Final_Promocao DATE,
    DiasPromocao TEXT(7),
    preco_promocao CURRENCY,
    dias_validade INTEGER,
    USA_BALANCA YESNO,
    SITUACAO YESNO
);

INSERT INTO TABELA_PRO VALUES (123, 'Queijo prato fatiado especial', 'QUEIJO PRATO FAT', 'KG', 39.90, NULL, NULL, NULL, NULL, 5, 1, 1);
INSERT INTO TABELA_PRO VALUES (4567, 'Pão francês', 'PAO FRANCES', 'UN', 0.89, date('now', 'localtime', '-3 days'), date('now', 'localtime', '+3 days'), NULL, 0.69, NULL, 1, 1);
INSERT INTO TABELA_PRO VALUES (1, 'Banana prata', NULL, 'KG', 5.99, NULL, NULL, NULL, NULL, 4, 1, 1);
INSERT INTO TABELA_PRO VALUES (2, 'Maçã gala', 'MACA GALA', 'KG', 9.49, date('now', 'localtime', '-1 days'), date('now', 'localtime'), '1111111', 7.99, 10, 1, 1);
INSERT INTO TABELA_PRO VALUES (3, 'Açaí na tigela 500 ml', 'ACAI 500', 'un', 18.00, NULL, NULL, NULL, NULL, 2, 1, 1);
INSERT INTO TABELA_PRO VALUES (4, 'Presunto cozido sem capa de gordura', 'PRESUNTO COZIDO', 'KG', 32.50, date('now', 'localtime', '+1 days'), date('now', 'localtime', '+10 days'), NULL, 29.90, 7, 1, 1);
INSERT INTO TABELA_PRO VALUES (5, 'Mortadela defumada', '', 'KG', 21.90, NULL, NULL, NULL, NULL, 8, 1, 1);
INSERT INTO TABELA_PRO VALUES (6, 'Coxão mole bovino', 'COXAO MOLE', 'KG', 49.99, date('now', 'localtime', '-10 days'), date('now', 'localtime', '-1 days'), NULL, 44.99, 3, 1, 1);
INSERT INTO TABELA_PRO VALUES (7, 'Peito de frango congelado', 'PEITO FRANGO', 'KG', 17.90, date('now', 'localtime', '-2 days'), date('now', 'localtime', '+2 days'), '0000000', 14.90, 30, 1, 1);
INSERT INTO TABELA_PRO VALUES (8, 'Bolo de fubá caseiro', NULL, 'UN', 15.00, NULL, NULL, NULL, NULL, 3, 1, 1);
INSERT INTO TABELA_PRO VALUES (9, 'Linguiça toscana', 'LINGUICA TOSCANA', 'KG', 24.90, NULL, NULL, NULL, NULL, 15, 1, 1);
INSERT INTO TABELA_PRO VALUES (10, 'Salada de frutas pote', 'SALADA FRUTAS', 'Un', 9.90, NULL, NULL, NULL, NULL, 1, 1, 1);
INSERT INTO TABELA_PRO VALUES (11, 'Tomate italiano', NULL, 'KG', 7.49, date('now', 'localtime', '-5 days'), date('now', 'localtime', '+5 days'), '1111111', 5.99, 6, 1, 1);
INSERT INTO TABELA_PRO VALUES (12, 'Cebola roxa', NULL, NULL, 6.99, NULL, NULL, NULL, NULL, 20, 1, 1);
INSERT INTO TABELA_PRO VALUES (13, 'Pão de queijo congelado', 'PAO QUEIJO CONG', 'KG', 29.90, NULL, NULL, NULL, NULL, 90, 1, 1);
INSERT INTO TABELA_PRO VALUES (14, 'Camarão cinza médio', 'CAMARAO MEDIO', 'KG', 89.90, NULL, NULL, NULL, NULL, 2, 1, 1);
INSERT INTO TABELA_PRO VALUES (15, 'Filé de tilápia', 'FILE TILAPIA', 'KG', 54.90, NULL, NULL, NULL, NULL, 2, 1, 1);
INSERT INTO TABELA_PRO VALUES (16, 'Rosca doce de coco', NULL, 'UN', 12.50, NULL, NULL, NULL, NULL, 4, 1, 1);
INSERT INTO TABELA_PRO VALUES (17, 'Azeitona verde granel', 'AZEITONA VERDE', 'KG', 39.00, NULL, NULL, NULL, NULL, 60, 1, 1);
INSERT INTO TABELA_PRO VALUES (999999, 'Castanha-do-pará', 'CASTANHA PARA', 'KG', 119.90, NULL, NULL, NULL, NULL, 180, 1, 1);
-- inactive, and not sold through the scale: neither reaches the files
INSERT INTO TABELA_PRO VALUES (20, 'Queijo minas frescal (fora de linha)', NULL, 'KG', 34.90, NULL, NULL, NULL, NULL, 10, 1, 0);
INSERT INTO TABELA_PRO VALUES (21, 'Refrigerante lata 350 ml', NULL, 'UN', 4.50, NULL, NULL, NULL, NULL, 180, 0, 1);
INSERT INTO TABELA_PRO VALUES (22, 'Detergente líquido 500 ml', NULL, 'UN', 2.99, NULL, NULL, NULL, NULL, NULL, 0, 0);
